/*
 * Pays the player for time spent away. Start measures the gap since the last stamp, turns it into
 * earnings, adds them to any unclaimed amount and opens the panel; Close moves that amount into
 * the wallet. While running, the stamp is renewed at intervals, on pause and on destruction, so
 * the next Start has a recent time to measure from.
 */
#include "game/ui/WelcomeBackPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/AppPause.h"
#include "engine/platform/Log.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/TextLabel.h"
#include "game/feedback/GameSound.h"
#include "game/foundations/SaveSystem.h"
#include "game/player/AwayStamp.h"
#include "game/player/EarningRates.h"
#include "game/player/Player.h"
#include "game/player/PlayerMoney.h"
#include "game/ui/MoneyUI.h"

// With a minimum of 60 and a cap of 3600, a stamp at 1000 and a clock at 5000 give a gap of 4000,
// counted as 3600; a gap of 30 counts as 0.
double WelcomeBackPanel::CountedSeconds(std::optional<double> stamp, double now, double minimum, double cap) {
    if (!stamp || !std::isfinite(now)) return 0.0;
    const double gap = now - *stamp;
    // Written as negated comparisons so that NaN is refused too. The second test rejects a clock
    // set back even when the minimum is 0 or less.
    if (!(gap >= minimum) || !(gap > 0.0)) return 0.0;
    return std::min(gap, std::max(0.0, cap));
}

void WelcomeBackPanel::Awake() {
    if (GameObject* p = panel.Get()) p->SetActive(false);
    AppPause::OnPauseChanged().Subscribe(this, &WelcomeBackPanel::OnPauseChanged);
}

void WelcomeBackPanel::Start() {
    // An amount left unclaimed by an earlier run carries over: 200 waiting plus 50 newly earned
    // shows 250.
    pending = SaveSystem::GetBigAmount(PENDING_KEY, BigAmount());
    if (pending < BigAmount()) {
        Log::Warning(std::string(PENDING_KEY) + " holds " + pending.ToString("F1") + ", below 0; using 0");
        pending = BigAmount();
    }
    const double now = WallClock::Now();
    // The old stamp must be read before Stamp() below overwrites it.
    secondsCounted = CountedSeconds(AwayStamp::Read(), now, minSeconds, capSeconds);
    if (secondsCounted > 0.0 && rateFactor > 0.0) {
        // At 2 per second, 3600 counted seconds and a factor of 0.5 earn 3600.
        earned = EarningRates::PerSecond(GetScene()) * (secondsCounted * rateFactor);
        if (earned > BigAmount()) {
            pending = pending + earned;
            // In the same commit as the renewed stamp: a restart finds one or the other, never
            // the stamp renewed without the earnings it ended.
            SaveSystem::SetBigAmount(PENDING_KEY, pending);
        }
    }
    // Renewed even when nothing was earned, so the next start measures from here.
    Stamp();
    if (pending > BigAmount()) Show();
}

void WelcomeBackPanel::Update() {
    // Unscaled time keeps the stamps coming while the game's time scale is 0.
    sinceStamp += Time::UnscaledDeltaTime();
    if (sinceStamp >= stampInterval) Stamp();
}

void WelcomeBackPanel::OnDestroy() { Stamp(); }

void WelcomeBackPanel::OnPauseChanged(bool paused) {
    // The app may be ended in the background without OnDestroy. Resuming pays nothing, as only
    // Start counts a gap.
    if (paused) Stamp();
}

void WelcomeBackPanel::Stamp() {
    // Reset before the write, so a failed one is retried after stampInterval, not every frame; the
    // warning is logged once.
    sinceStamp = 0.0f;
    const double now = WallClock::Now();
    if (AwayStamp::Write(now) || stampWarned) return;
    stampWarned = true;
    Log::Warning("the clock reads " + std::to_string(now) + " s since 1970, a time " + AwayStamp::KEY +
                 " cannot hold; the time away is not kept");
}

void WelcomeBackPanel::Show() {
    if (TextLabel* label = amountLabel.Get()) label->text = "<sprite=0>" + pending.ToString("F1");
    if (GameObject* p = panel.Get()) p->SetActive(true);
}

bool WelcomeBackPanel::PanelOpen() const {
    const GameObject* p = panel.Get();
    return p && p->ActiveSelf();
}

void WelcomeBackPanel::Close() {
    // Pending is zeroed after paying, so a second Close adds nothing.
    if (pending > BigAmount()) {
        Player::Instance().Money().AddMoney(pending);
        // The shown balance is a separate value and has to be raised by the same amount.
        MoneyUI::Instance().AddToDisplayedBalance(pending);
        GameSound::Play(SoundCue::ComboPaid);
        pending = BigAmount();
        // In the same commit as the balance.
        SaveSystem::SetBigAmount(PENDING_KEY, pending);
    }
    if (GameObject* p = panel.Get()) p->SetActive(false);
}
