/*
 * Keeps the live stars of the bursts in one shared vector. StartBurst appends a 4-by-64 grid of
 * stars and plays its sound, UpdateParticles moves, draws and drops stars each frame, and
 * DrawParticles only draws them. The burst kind sets direction and colour: failure stars start
 * falling at 2 pixels per frame in reddish tones, the others start still and rise.
 */
#include "wordgame/particles.h"

#include "frame/draw_helpers.h"
#include "platform/system.h"
#include "services/sound_effects.h"
#include "shared/assets.h"
#include "shared/frame_state.h"
#include "shared/surface.h"
#include "wordgame/game_sounds.h"

std::vector<Particle> Particles;

void ClearParticles() { Particles.clear(); }

void StartBurst(int kind) {
    // n is the column pitch: on a 1440-pixel screen n is 20, so the 64 columns run from x 80 to
    // 1340 around the centre at 720.
    int n = ScreenWidth / 72;
    int top = static_cast<int>(ScreenHeight * 0.3), bottom = static_cast<int>(ScreenHeight * 0.7);
    Particles.reserve(Particles.size() + kBurstRows * kBurstColumns);
    for (int row = 1; row <= kBurstRows; ++row) {
        for (int c = 1; c <= kBurstColumns; ++c) {
            Particle p;
            p.x = ScreenWidth / 2 - 32 * n + (c - 1) * n;
            p.y = platform::Rand(top, bottom);
            p.rot = platform::RndReal(0, 360);
            p.rotgo = platform::RndReal(-4, 4);
            if (kind == kFailureBurst) {
                p.ys = 2.0;
                p.win = 0;
                p.r = platform::Rand(3, 5) * 50;
                p.g = platform::Rand(1, 3) * 50;
                p.b = platform::Rand(1, 3) * 50;
            } else {
                p.ys = 0;
                p.win = 1;
                p.r = platform::Rand(1, 5) * 50;
                // A success takes its green from the higher steps of 50 (3 to 5), the bonus from
                // any step.
                p.g = (kind == kSuccessBurst ? platform::Rand(3, 5) : platform::Rand(1, 5)) * 50;
                p.b = platform::Rand(1, 5) * 50;
            }
            Particles.push_back(p);
        }
    }
    if (kind == kFailureBurst) PlaySfx(kWordMissedSound, 1, 1, 0);
    else if (kind == kBonusBurst) PlaySfx(kWordMetSound, 2.0, 1.0, 0);
    else PlaySfx(kWordMetSound, 1, 1, 0);
}

namespace {
void DrawStar(const Particle& p) {
    SetDrawColour(p.r, p.g, p.b, 0.6);
    SetDrawScale(2, 2);
    SetDrawRotation(p.rot);
    DrawCountedImage(StarImage, static_cast<int>(p.x), static_cast<int>(p.y), 0, kMainImages);
}
}  // namespace

void DrawParticles() {
    for (const Particle& p : Particles) DrawStar(p);
}

void UpdateParticles() {
    size_t kept = 0;
    for (size_t k = 0; k < Particles.size(); ++k) {
        Particle& p = Particles[k];
        p.y += p.ys;
        // The speed changes every frame, so rising stars speed upward and failing ones fall ever
        // faster.
        if (p.win == 1) p.ys -= platform::RndReal(0.2, 0.5);
        else p.ys += platform::RndReal(0.4, 0.8);
        p.rot += p.rotgo;
        DrawStar(p);
        // A star more than 32 pixels past the top or bottom is dropped; survivors are packed to
        // the front in order and the vector is cut to size.
        if (p.y < -32 || p.y > ScreenHeight + 32) continue;
        Particles[kept++] = p;
    }
    Particles.resize(kept);
}
