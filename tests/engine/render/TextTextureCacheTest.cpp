/*
 * Checks which textures stay in the cache when it outgrows its bound on entries or on bytes, and
 * that the counts follow. The textures come from a software renderer that draws into a small
 * surface in memory, so no window or display is needed. The order of calls matters, because a
 * successful Find also marks its entry as recently used.
 */
#include <gtest/gtest.h>

#include "engine/render/sdl/TextTextureCache.h"

namespace {

class TextTextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        // The renderer draws into the surface, so it has to go first. The cache is a local of the
        // test body and is already gone by now.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SDL_Texture* Texture(int w, int h) {
        return SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

}  // namespace

TEST_F(TextTextureCacheTest, EvictsTheLeastRecentlyUsedPastTheEntryBound) {
    TextTextureCache cache(2);
    cache.Insert("a", Texture(4, 4), 4, 4);
    cache.Insert("b", Texture(4, 4), 4, 4);
    ASSERT_NE(cache.Find("a"), nullptr);  // a is now more recent than b
    cache.Insert("c", Texture(4, 4), 4, 4);
    EXPECT_EQ(cache.Size(), 2u);
    EXPECT_EQ(cache.Find("b"), nullptr);
    EXPECT_NE(cache.Find("a"), nullptr);
    EXPECT_NE(cache.Find("c"), nullptr);
    EXPECT_EQ(cache.Evictions(), 1u);
}

TEST_F(TextTextureCacheTest, ByteBoundKeepsAtLeastTheNewestEntry) {
    // A 4x4 texture at four bytes a pixel takes 64 bytes, so the bound is 128 and a third texture
    // would make 192.
    TextTextureCache cache(100, 4 * 4 * 4 * 2);  // room for two 4x4 textures
    cache.Insert("a", Texture(4, 4), 4, 4);
    cache.Insert("b", Texture(4, 4), 4, 4);
    cache.Insert("c", Texture(4, 4), 4, 4);
    EXPECT_EQ(cache.Size(), 2u);
    EXPECT_EQ(cache.Bytes(), 128u);
    // At 1024 bytes this one is over the bound by itself. The older entries go, but the new one
    // stays, so the returned reference can still be read.
    const auto& big = cache.Insert("huge", Texture(16, 16), 16, 16);
    EXPECT_EQ(big.width, 16);
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_NE(cache.Find("huge"), nullptr);
}

TEST_F(TextTextureCacheTest, ReinsertingAKeyReplacesItsTexture) {
    TextTextureCache cache;
    cache.Insert("a", Texture(4, 4), 4, 4);
    cache.Insert("a", Texture(8, 2), 8, 2);
    EXPECT_EQ(cache.Size(), 1u);
    // 8 * 2 * 4 is 64; a total of 128 would mean the replaced texture was still being counted.
    EXPECT_EQ(cache.Bytes(), 64u);
    EXPECT_EQ(cache.Find("a")->width, 8);
}
