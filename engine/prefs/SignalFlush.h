// Ends the game cleanly on Ctrl-C or a termination request, so the last frame's preferences are
// committed instead of lost.
//
// A signal can arrive in the middle of a SQLite call or a heap operation, so the handler does
// nothing but set a flag (async-signal-safe). The frame loop checks Requested() once per frame,
// finishes that frame (whose end commits the preferences), leaves the loop and returns from main
// normally; the store's destructor commits whatever remains and closes the file. The handler is
// one-shot: a second Ctrl-C while the game is stuck gets the default action and ends the process.
//
//   SignalFlush::Install();
//   while (!SignalFlush::Requested()) engine.Frame();
//   Preferences::Flush();
#pragma once

class SignalFlush {
public:
    // Catches SIGINT and SIGTERM (once each) and clears any earlier request.
    static void Install();
    // Puts back the handlers that were there before Install().
    static void Uninstall();
    // True once SIGINT or SIGTERM has arrived since Install() or Reset().
    [[nodiscard]] static bool Requested();
    static void Reset();
};
