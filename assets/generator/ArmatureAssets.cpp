// The skeletons, one builder per armature: its pictures go into the skeleton's own sheet, its
// bones and movements into its file.
//
// [SECTION] helpers: twinkles, bursts, positions
// [SECTION] loading, CardCollect, magicwand, claimwand, coin_light
// [SECTION] shop_coin, dc_light, congratulation, claim
// [SECTION] writing
#include "ArmatureAssets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>

#include "ArmatureJson.h"
#include "AssetFile.h"
#include "EffectPainter.h"
#include "FontSet.h"
#include "Paint.h"
#include "SheetPacker.h"
#include "SheetWriter.h"

namespace assetgen {
namespace {

using Key = ArmatureJson::Key;
using Track = ArmatureJson::Track;
using Tween = ArmatureJson::Tween;
using Display = ArmatureJson::Display;
using Tracks = std::vector<std::pair<std::string, Track>>;

constexpr double kPi = 3.14159265358979323846;
constexpr double kFrameRate = 30.0;

const Colour kWhite = Colour::hex(0xFFFFFF);
const Colour kCream = Colour::hex(0xFFF6D8);
const Colour kGold = Colour::hex(0xFFD256);
const Colour kWarm = Colour::hex(0xFFB830);

struct Point {
    double x;
    double y;
};

// Glows, ray crowns and rings are soft: drawn at half size and shown doubled, which keeps the
// sheets small.
constexpr double kSoftScale = 2.0;

int soft(double size) {
    return static_cast<int>(size / kSoftScale);
}

Display softly(const std::string& frame, double x = 0, double y = 0) {
    return Display{frame, x, y, kSoftScale};
}

Point polar(double radius, double degrees) {
    return {radius * std::cos(degrees * kPi / 180.0), radius * std::sin(degrees * kPi / 180.0)};
}

// [SECTION] helpers: twinkles, bursts, positions

/// One skeleton being built: its pictures and its armature.
struct Skeleton {
    Skeleton(std::string baseName, const std::string& armatureName)
        : base(std::move(baseName)), armature(armatureName, kFrameRate) {}

    /// Adds a picture to the sheet; returns its frame name.
    std::string picture(const std::string& part, Surface surface) {
        const std::string name = armature.name() + "/" + part + ".png";
        sheet.add(name, std::move(surface));
        return name;
    }

    std::string base;
    SheetPacker sheet;
    ArmatureJson armature;
};

/// A sparkle that is invisible until `start`, grows to `peak` with a slight turn over `rise`
/// frames, then shrinks away over `fall` frames.
Track twinkle(double start, double rise, double fall, double peak = 1.0, double turn = 60.0) {
    Track track;
    if (start > 0) {
        track.push_back(Key(0).scale(0).opacity(0).rotation(0));
    }
    track.push_back(Key(start).scale(0).opacity(0).rotation(0).tween(Tween::EaseOut));
    track.push_back(Key(start + rise).scale(peak).opacity(255).rotation(turn * 0.4).tween(Tween::EaseIn));
    track.push_back(Key(start + rise + fall).scale(0).opacity(0).rotation(turn));
    return track;
}

/// A sparkle thrown from `from` to `to`: it appears at `start`, flies out easing off, and is gone
/// by `end`.
Track thrown(Point from, Point to, double start, double end, double peak = 1.0) {
    Track track;
    if (start > 0) {
        track.push_back(Key(0).at(from.x, from.y).scale(0).opacity(0));
    }
    const double mid = start + (end - start) * 0.55;
    track.push_back(Key(start).at(from.x, from.y).scale(peak * 0.5).opacity(255).rotation(0).tween(Tween::EaseOut));
    track.push_back(Key(mid)
                        .at(from.x + (to.x - from.x) * 0.8, from.y + (to.y - from.y) * 0.8)
                        .scale(peak)
                        .opacity(255)
                        .rotation(60));
    track.push_back(Key(end).at(to.x, to.y).scale(0).opacity(0).rotation(120));
    return track;
}

/// An invisible setup pose for effect bones: they show only while a movement keys them.
Key invisible(double x = 0, double y = 0) {
    return Key().at(x, y).opacity(0);
}

// [SECTION] loading, CardCollect, magicwand, claimwand, coin_light

// Four suit tokens in a row hop one after the other, squash as they land, and rest together
// for a moment before the wave starts again. Their shadows shrink as they rise.
void buildLoading(Skeleton& s, const FontSet&) {
    const int suits[] = {0, 1, 3, 2};
    const std::string shadow = s.picture("shadow", EffectPainter::shadow(40, 9));
    const std::string glow = s.picture("glow", EffectPainter::glow(120, kCream.withAlpha(0.9), kGold.withAlpha(0.0)));
    ArmatureJson& a = s.armature;
    a.setBounds(-140, -50, 280, 120);
    Tracks tracks;
    for (int i = 0; i < 4; ++i) {
        const std::string token = s.picture("token_" + std::to_string(i), EffectPainter::suitToken(suits[i], 48));
        const double x = -102 + 68 * i;
        const std::string n = std::to_string(i + 1);
        a.addBone("shadow_" + n, "", {Display{shadow}}, Key().at(x, -31).opacity(150));
        a.addBone("glow_" + n, "", {Display{glow}}, Key().at(x, 0).opacity(0).z(1));
        a.addBone("token_" + n, "", {Display{token}}, Key().at(x, 0).z(2));
        const double t = 6.0 * i;  // start of this token's hop
        auto hop = [t](Track track, const std::function<Key(Key)>& rest, const std::function<Key(Key)>& top,
                       const std::function<Key(Key)>& land) {
            if (t > 0) {
                track.push_back(rest(Key(0)));
            }
            track.push_back(rest(Key(t)).tween(Tween::EaseOut));
            track.push_back(top(Key(t + 7)).tween(Tween::EaseIn));
            track.push_back(land(Key(t + 13)).tween(Tween::EaseOut));
            track.push_back(rest(Key(t + 17)));
            return track;
        };
        tracks.emplace_back("token_" + n, hop(
            {}, [x](Key k) { return k.at(x, 0).scale(1); }, [x](Key k) { return k.at(x, 30).scale(1.06); },
            [x](Key k) { return k.at(x, 0).scale(1.12, 0.86); }));
        tracks.emplace_back("glow_" + n, hop(
            {}, [x](Key k) { return k.at(x, 0).opacity(0); }, [x](Key k) { return k.at(x, 30).opacity(190); },
            [x](Key k) { return k.at(x, 0).opacity(40); }));
        tracks.emplace_back("shadow_" + n, hop(
            {}, [](Key k) { return k.scale(1).opacity(150); }, [](Key k) { return k.scale(0.6).opacity(70); },
            [](Key k) { return k.scale(1.12, 1).opacity(165); }));
    }
    a.addMovement("Animation1", 48, true, std::move(tracks));
}

// A flash over a foundation card: the card's outline glows and fades out a little wider, a
// white wash fades off the card, and sparkles pop along its edges.
void buildCardCollect(Skeleton& s, const FontSet&) {
    constexpr double kCardW = 92.0;
    constexpr double kCardH = 130.0;
    const std::string glow = s.picture("glow", EffectPainter::cardGlow(kCardW, kCardH, 7, 18));
    const std::string flash = s.picture("flash", EffectPainter::cardFlash(kCardW, kCardH, 7));
    const std::string spark = s.picture("sparkle", EffectPainter::sparkle(44, kGold));
    ArmatureJson& a = s.armature;
    // Sized to the card plus the margin the game scales it to (W + 6, H + 22): scale 1.
    a.setBounds(-(kCardW + 6) / 2, -(kCardH + 22) / 2, kCardW + 6, kCardH + 22);
    a.addBone("flash", "", {Display{flash}}, invisible());
    a.addBone("glow", "", {Display{glow}}, invisible().z(1));
    const Point sparks[] = {{-44, 58}, {46, 30}, {-46, -24}, {40, -62}, {6, 68}, {-14, -66}};
    const double starts[] = {1, 2, 3, 2, 4, 3};
    const double peaks[] = {1.0, 0.8, 0.9, 1.1, 0.7, 0.85};
    Tracks tracks = {
        {"flash", {Key(0).opacity(0), Key(2).opacity(190), Key(9).opacity(0)}},
        {"glow",
         {Key(0).opacity(0).scale(0.97).tween(Tween::EaseOut), Key(3).opacity(255).scale(1.02),
          Key(7).opacity(230).scale(1.04).tween(Tween::EaseIn), Key(13).opacity(0).scale(1.07)}},
    };
    for (int i = 0; i < 6; ++i) {
        const std::string name = "spark_" + std::to_string(i + 1);
        a.addBone(name, "", {Display{spark}}, invisible(sparks[i].x, sparks[i].y).z(2));
        Track track = twinkle(starts[i], 3, 5, peaks[i], i % 2 == 0 ? 90 : -90);
        track.back().at(sparks[i].x, sparks[i].y + 8);  // drifts up as it fades
        tracks.emplace_back(name, std::move(track));
    }
    a.addMovement("Animation1", 13, false, std::move(tracks));
}

// The wand appears above and right of the card, winds up, strikes down towards it and settles,
// its star flaring on the strike; a trail of sparkles marks the swing and a burst of light,
// rays, a ring and thrown sparkles opens over the card, then everything fades.
void buildMagicwand(Skeleton& s, const FontSet&) {
    constexpr double kLength = 130.0;
    const Point card = {-30, -55};  // the target card's centre from the armature's origin
    const Point handle = {78, 92};
    const std::string wand = s.picture("wand", EffectPainter::wand(kLength));
    const std::string tip = s.picture("tip", EffectPainter::sparkle(72, kGold));
    const std::string glow = s.picture("glow", EffectPainter::glow(soft(200), kCream, kWarm.withAlpha(0.0)));
    const std::string rays = s.picture("rays", EffectPainter::rays(soft(240), 14, 0.18, 0.45, kCream));
    const std::string ring = s.picture("ring", EffectPainter::ring(soft(200), 3, kCream));
    const std::string spark = s.picture("sparkle", EffectPainter::sparkle(52, kGold));
    ArmatureJson& a = s.armature;
    a.setBounds(-130, -160, 260, 380);
    a.addBone("burst_glow", "", {softly(glow)}, invisible(card.x, card.y));
    a.addBone("burst_rays", "", {softly(rays)}, invisible(card.x, card.y));
    a.addBone("burst_ring", "", {softly(ring)}, invisible(card.x, card.y));
    a.addBone("wand", "", {Display{wand, 0, kLength / 2}}, invisible(handle.x, handle.y).z(1));
    a.addBone("tip", "wand", {Display{tip}}, invisible(0, kLength - 2).z(2));

    Tracks tracks = {
        {"wand",
         {Key(0).at(96, 112).rotation(-45).scale(0.6).opacity(0).tween(Tween::EaseOut),
          Key(6).at(handle.x, handle.y).rotation(-60).scale(1).opacity(255).tween(Tween::EaseInOut),
          Key(10).rotation(-48).tween(Tween::EaseIn),  // wind-up
          Key(15).rotation(-138).tween(Tween::EaseOut),  // strike
          Key(19).rotation(-128).tween(Tween::EaseInOut), Key(24).rotation(-132).tween(Tween::EaseIn),
          Key(30).rotation(-125).scale(0.9).opacity(0)}},
        {"tip",
         {Key(0).scale(0.5).opacity(0), Key(6).scale(0.8).opacity(220).rotation(0), Key(12).scale(0.9).rotation(45),
          Key(15).scale(1.6).opacity(255).rotation(90).tween(Tween::EaseOut), Key(20).scale(0.9).opacity(230).rotation(135),
          Key(30).scale(0.4).opacity(0).rotation(200)}},
        {"burst_glow",
         {Key(0).scale(0.3).opacity(0), Key(14).scale(0.3).opacity(0).tween(Tween::EaseOut),
          Key(17).scale(1.2).opacity(255), Key(27).scale(1.5).opacity(0)}},
        {"burst_rays",
         {Key(0).scale(0.4).opacity(0).rotation(0), Key(14).scale(0.4).opacity(0).tween(Tween::EaseOut),
          Key(18).scale(1.0).opacity(230).rotation(20), Key(28).scale(1.25).opacity(0).rotation(50)}},
        {"burst_ring",
         {Key(0).scale(0.2).opacity(0), Key(14).scale(0.2).opacity(0),
          Key(15).scale(0.3).opacity(255).tween(Tween::EaseOut), Key(23).scale(1.5).opacity(0)}},
    };
    // The trail: sparkles left where the tip passes during the strike.
    const double trailAngles[] = {-72, -92, -112, -130};
    for (int i = 0; i < 4; ++i) {
        const double r = trailAngles[i] * kPi / 180.0;
        const Point p = {handle.x + kLength * std::sin(r), handle.y + kLength * std::cos(r)};
        const std::string name = "trail_" + std::to_string(i + 1);
        a.addBone(name, "", {Display{spark}}, invisible(p.x, p.y).z(2));
        tracks.emplace_back(name, twinkle(11 + i, 2, 7, 0.8 - 0.08 * i));
    }
    for (int i = 0; i < 6; ++i) {
        const Point d = polar(66 + 10 * (i % 2), 30 + 60 * i);
        const std::string name = "burst_spark_" + std::to_string(i + 1);
        a.addBone(name, "", {Display{spark}}, invisible(card.x, card.y).z(2));
        tracks.emplace_back(name, thrown(card, {card.x + d.x, card.y + d.y}, 15, 26 + i % 3, 1.0 - 0.1 * (i % 3)));
    }
    a.addMovement("Animation1", 30, false, std::move(tracks));
}

// The reward wand: a flash ring, spinning rays and a glow open, the wand pops in with a little
// overshoot and settles tipped to the right, its star twinkling; the rays fade at the end, so
// the wand flies off with only its glow.
void buildClaimwand(Skeleton& s, const FontSet&) {
    constexpr double kLength = 130.0;
    const std::string wand = s.picture("wand", EffectPainter::wand(kLength));
    const std::string tip = s.picture("tip", EffectPainter::sparkle(84, kGold));
    const std::string glow = s.picture("glow", EffectPainter::glow(soft(300), kCream, kWarm.withAlpha(0.0)));
    const std::string rays = s.picture("rays", EffectPainter::rays(soft(420), 16, 0.12, 0.5, kCream));
    const std::string ring = s.picture("ring", EffectPainter::ring(soft(300), 3.5, kCream));
    const std::string spark = s.picture("sparkle", EffectPainter::sparkle(44, kGold));
    ArmatureJson& a = s.armature;
    a.setBounds(-110, -110, 220, 220);
    a.addBone("rays", "", {softly(rays)}, invisible());
    a.addBone("glow", "", {softly(glow)}, invisible().z(1));
    a.addBone("ring", "", {softly(ring)}, invisible().z(2));
    a.addBone("wand", "", {Display{wand}}, Key().rotation(35).z(3));
    a.addBone("tip", "wand", {Display{tip}}, invisible(0, kLength / 2 - 2).z(4));
    Tracks tracks = {
        {"rays",
         {Key(0).scale(0.3).opacity(0).rotation(0).tween(Tween::EaseOut), Key(9).scale(1.0).opacity(220).rotation(25),
          Key(26).scale(1.05).opacity(200).rotation(60).tween(Tween::EaseIn), Key(36).scale(0.8).opacity(0).rotation(80)}},
        {"glow",
         {Key(0).scale(0.2).opacity(0).tween(Tween::EaseOut), Key(6).scale(1.15).opacity(255).tween(Tween::EaseInOut),
          Key(14).scale(0.95).opacity(230), Key(28).scale(1.0).opacity(210).tween(Tween::EaseIn),
          Key(36).scale(0.55).opacity(150)}},
        {"ring",
         {Key(0).scale(0.2).opacity(0), Key(3).scale(0.35).opacity(255).tween(Tween::EaseOut),
          Key(15).scale(1.7).opacity(0)}},
        {"wand",
         {Key(0).scale(0).rotation(-40).opacity(0).tween(Tween::EaseOut),
          Key(8).scale(1.2).rotation(45).opacity(255).tween(Tween::EaseInOut), Key(13).scale(0.94).rotation(30),
          Key(17).scale(1.0).rotation(35).tween(Tween::EaseInOut), Key(22).rotation(42).tween(Tween::EaseInOut),
          Key(27).rotation(31).tween(Tween::EaseInOut), Key(32).rotation(35)}},
        {"tip",
         {Key(0).scale(0).opacity(0), Key(8).scale(1.3).opacity(255).rotation(0).tween(Tween::EaseOut),
          Key(14).scale(0.9).rotation(45), Key(22).scale(1.15).rotation(90), Key(30).scale(0.85).rotation(135),
          Key(36).scale(1.0).rotation(180)}},
    };
    const double starts[] = {4, 8, 12, 16, 20, 24};
    for (int i = 0; i < 6; ++i) {
        const Point p = polar(84 + 18 * (i % 3), 20 + 61 * i);
        const std::string name = "spark_" + std::to_string(i + 1);
        a.addBone(name, "", {Display{spark}}, invisible(p.x, p.y).z(5));
        tracks.emplace_back(name, twinkle(starts[i], 3, 7, 0.7 + 0.15 * (i % 3)));
    }
    a.addMovement("Animation1", 36, false, std::move(tracks));
}

// A coin burst where the flying coins start: a white core and a gold glow flare, thin rays
// spin out, a ring widens and sparkles are thrown off. The game shows it at three times its size,
// so the pictures are drawn three times as large and shown at a third.
void buildCoinLight(Skeleton& s, const FontSet&) {
    constexpr double kShown = 3.0;
    auto sized = [](double points) { return static_cast<int>(points * kShown); };
    const double third = 1.0 / kShown;
    const std::string core = s.picture("core", EffectPainter::glow(sized(30), kWhite, kCream.withAlpha(0.0)));
    const std::string glow = s.picture("glow", EffectPainter::glow(soft(sized(80)), kCream, kWarm.withAlpha(0.0)));
    const std::string rays = s.picture("rays", EffectPainter::rays(soft(sized(110)), 12, 0.15, 0.35, kCream));
    const std::string ring = s.picture("ring", EffectPainter::ring(soft(sized(80)), 1.5 * kShown, kCream));
    const std::string spark = s.picture("sparkle", EffectPainter::sparkle(sized(16), kGold));
    ArmatureJson& a = s.armature;
    a.setBounds(-40, -40, 80, 80);
    a.addBone("glow", "", {Display{glow, 0, 0, third * kSoftScale}}, invisible());
    a.addBone("rays", "", {Display{rays, 0, 0, third * kSoftScale}}, invisible().z(1));
    a.addBone("ring", "", {Display{ring, 0, 0, third * kSoftScale}}, invisible().z(2));
    a.addBone("core", "", {Display{core, 0, 0, third}}, invisible().z(3));
    Tracks tracks = {
        {"core", {Key(0).scale(0.3).opacity(255).tween(Tween::EaseOut), Key(3).scale(1.2), Key(10).scale(0.6).opacity(0)}},
        {"glow", {Key(0).scale(0.3).opacity(0).tween(Tween::EaseOut), Key(3).scale(1.0).opacity(255), Key(18).scale(1.3).opacity(0)}},
        {"rays",
         {Key(0).scale(0.3).opacity(0).rotation(0).tween(Tween::EaseOut), Key(4).scale(1.0).opacity(230).rotation(10),
          Key(18).scale(1.2).opacity(0).rotation(30)}},
        {"ring", {Key(0).scale(0.2).opacity(255).tween(Tween::EaseOut), Key(12).scale(1.3).opacity(0)}},
    };
    for (int i = 0; i < 6; ++i) {
        const Point to = polar(30 + 6 * (i % 3), 15 + 60 * i);
        const std::string name = "spark_" + std::to_string(i + 1);
        a.addBone(name, "", {Display{spark, 0, 0, third}}, invisible().z(4));
        tracks.emplace_back(name, thrown({0, 0}, to, 1, 12 + i % 3, 1.0 - 0.12 * (i % 3)));
    }
    a.addMovement("Animation1", 18, false, std::move(tracks));
}

// [SECTION] shop_coin, dc_light, congratulation, claim

// A coin pile on a slowly turning sunburst with a breathing glow; glints twinkle on the coins
// one after another. Twelve rays turn 30° per loop, so the loop is seamless.
void buildShopCoin(Skeleton& s, const FontSet&) {
    constexpr double kPileWidth = 240.0;
    const std::string pile = s.picture("pile", EffectPainter::coinPile(kPileWidth));
    const std::string glow = s.picture("glow", EffectPainter::glow(soft(320), kCream.withAlpha(0.85), kWarm.withAlpha(0.0)));
    const std::string rays = s.picture("rays", EffectPainter::rays(soft(380), 12, 0.2, 0.42, kGold));
    const std::string spark = s.picture("sparkle", EffectPainter::sparkle(40, kCream));
    ArmatureJson& a = s.armature;
    a.setBounds(-125, -95, 250, 190);
    a.addBone("rays_spin", "", {}, Key().at(0, 12));
    a.addBone("rays", "rays_spin", {softly(rays)}, Key().opacity(170));
    a.addBone("glow", "", {softly(glow)}, Key().at(0, 6).opacity(190).z(1));
    a.addBone("pile", "", {Display{pile}}, Key().z(2));
    Tracks tracks = {
        {"rays_spin", {Key(0).rotation(0), Key(60).rotation(30)}},
        {"rays",
         {Key(0).opacity(150).tween(Tween::EaseInOut), Key(30).opacity(220).tween(Tween::EaseInOut), Key(60).opacity(150)}},
        {"glow",
         {Key(0).scale(1).opacity(190).tween(Tween::EaseInOut), Key(30).scale(1.06).opacity(240).tween(Tween::EaseInOut),
          Key(60).scale(1).opacity(190)}},
    };
    const Point glints[] = {{31, 46}, {-30, 16}, {-66, -52}, {66, -28}};
    for (int i = 0; i < 4; ++i) {
        const std::string name = "glint_" + std::to_string(i + 1);
        a.addBone(name, "", {Display{spark}}, invisible(glints[i].x, glints[i].y).z(3));
        tracks.emplace_back(name, twinkle(14.0 * i, 5, 9, 1.0 - 0.1 * (i % 2), 90));
    }
    a.addMovement("Animation1", 60, true, std::move(tracks));
}

// The cup's light: "normal" turns a ray crown slowly and breathes a halo while sparkles twinkle
// around the cup (16 rays, 22.5° per loop: seamless). "appear" flashes, widens a ring, swings
// the rays in and throws the sparkles out to their places, ending on normal's first pose.
void buildDcLight(Skeleton& s, const FontSet&) {
    const std::string rays = s.picture("rays", EffectPainter::rays(soft(400), 16, 0.3, 0.4, kCream));
    const std::string glow = s.picture("glow", EffectPainter::glow(soft(360), kCream.withAlpha(0.8), kGold.withAlpha(0.0)));
    const std::string flash = s.picture("flash", EffectPainter::glow(soft(240), kWhite, kCream.withAlpha(0.0)));
    const std::string ring = s.picture("ring", EffectPainter::ring(soft(360), 4, kCream));
    const std::string spark = s.picture("sparkle", EffectPainter::sparkle(44, kGold));
    ArmatureJson& a = s.armature;
    a.setBounds(-110, -120, 220, 240);
    a.addBone("rays_spin", "", {});
    a.addBone("rays", "rays_spin", {softly(rays)}, Key().opacity(150));
    a.addBone("glow", "", {softly(glow)}, Key().opacity(170).z(1));
    a.addBone("flash", "", {softly(flash)}, invisible().z(2));
    a.addBone("ring", "", {softly(ring)}, invisible().z(2));
    const double angles[] = {30, 100, 160, 215, 290, 340};
    Tracks normal = {
        {"rays_spin", {Key(0).rotation(0), Key(72).rotation(22.5)}},
        {"rays",
         {Key(0).opacity(150).scale(1).tween(Tween::EaseInOut), Key(36).opacity(210).scale(1.04).tween(Tween::EaseInOut),
          Key(72).opacity(150).scale(1)}},
        {"glow",
         {Key(0).opacity(170).scale(1).tween(Tween::EaseInOut), Key(36).opacity(230).scale(1.05).tween(Tween::EaseInOut),
          Key(72).opacity(170).scale(1)}},
    };
    Tracks appear = {
        {"flash", {Key(0).scale(0.3).opacity(0).tween(Tween::EaseOut), Key(4).scale(1.2).opacity(255), Key(16).scale(1.5).opacity(0)}},
        {"ring",
         {Key(0).scale(0.2).opacity(0), Key(2).scale(0.3).opacity(255).tween(Tween::EaseOut), Key(18).scale(1.6).opacity(0)}},
        {"rays_spin", {Key(0).rotation(-60).tween(Tween::EaseOut), Key(36).rotation(0)}},
        {"rays",
         {Key(0).scale(0.2).opacity(0).tween(Tween::EaseOut), Key(12).scale(1.15).opacity(240).tween(Tween::EaseInOut),
          Key(36).scale(1).opacity(150)}},
        {"glow",
         {Key(0).scale(0.3).opacity(0).tween(Tween::EaseOut), Key(8).scale(1.2).opacity(255).tween(Tween::EaseInOut),
          Key(36).scale(1).opacity(170)}},
    };
    for (int i = 0; i < 6; ++i) {
        const Point p = polar(118 + 16 * (i % 2), angles[i]);
        const std::string name = "spark_" + std::to_string(i + 1);
        a.addBone(name, "", {Display{spark}}, invisible(p.x, p.y).scale(0).z(3));
        normal.emplace_back(name, twinkle(12.0 * i, 4, 8, 0.75 + 0.1 * (i % 3)));
        appear.emplace_back(name, thrown({0, 0}, p, 3, 24 + 2 * (i % 4), 1.0));
    }
    a.addMovement("normal", 72, true, std::move(normal));
    a.addMovement("appear", 36, false, std::move(appear));
}

// The month-complete celebration, one armature for both of the dialog's nodes: "light" and
// "light_2" show the light group (two counter-turning ray crowns, a glow, sparkles) behind the
// cup; "flag" shows the banner group. Every bone's setup pose is invisible, so a movement shows
// only the bones it keys.
void buildCongratulation(Skeleton& s, const FontSet& fonts) {
    constexpr double kBandW = 400.0;
    constexpr double kBandH = 84.0;
    constexpr double kTailW = 100.0;
    constexpr double kTailH = 68.0;
    const std::string rays = s.picture("rays", EffectPainter::rays(soft(600), 12, 0.18, 0.5, kCream));
    const std::string rays2 = s.picture("rays_thin", EffectPainter::rays(soft(520), 12, 0.25, 0.22, kWhite));
    const std::string glow = s.picture("glow", EffectPainter::glow(soft(440), kCream, kGold.withAlpha(0.0)));
    const std::string spark = s.picture("sparkle", EffectPainter::sparkle(52, kGold));
    const std::string band = s.picture("flag_band", EffectPainter::bannerMiddle(kBandW, kBandH));
    const std::string tailLeft = s.picture("flag_tail_left", EffectPainter::bannerTail(kTailW, kTailH, true));
    const std::string tailRight = s.picture("flag_tail_right", EffectPainter::bannerTail(kTailW, kTailH, false));
    // The placeholder the game replaces: English, white (the bones tint it), at the label's size.
    const std::string label = "Congratulations!";
    const std::string role = fonts.has("text") ? "text" : "label";
    Surface text = EffectPainter::text(fonts, role, label, ArmatureAssets::kFlagFontSize);
    if (text.width() > ArmatureAssets::kFlagTextWidth) {
        text = EffectPainter::text(fonts, role, label,
                                   ArmatureAssets::kFlagFontSize * ArmatureAssets::kFlagTextWidth / text.width());
    }
    const std::string textFrame = s.picture("flag_text", std::move(text));

    ArmatureJson& a = s.armature;
    a.setBounds(-300, -300, 600, 600);
    // Light group.
    a.addBone("light_spin", "", {});
    a.addBone("light_rays", "light_spin", {softly(rays)}, invisible());
    a.addBone("light_spin_2", "", {}, Key().rotation(15));
    a.addBone("light_rays_2", "light_spin_2", {softly(rays2)}, invisible().z(1));
    a.addBone("light_glow", "", {softly(glow)}, invisible().z(2));
    // Banner group.
    const double tailX = kBandW / 2 + kTailW / 2 - 14;
    constexpr double kTailY = -26.0;
    a.addBone("flag", "", {Display{band}}, invisible().z(11));
    a.addBone("flag_left", "flag", {Display{tailLeft}}, invisible(-tailX, kTailY).z(10));
    a.addBone("flag_right", "flag", {Display{tailRight}}, invisible(tailX, kTailY).z(10));
    a.addBone("text_shadow", "flag", {Display{textFrame}}, invisible(0, -3).colour(96, 16, 24).z(12));
    a.addBone("text", "flag", {Display{textFrame}}, invisible(0, 0).colour(255, 246, 222).z(13));

    Tracks light = {
        {"light_glow",
         {Key(0).scale(0.2).opacity(0).tween(Tween::EaseOut), Key(8).scale(1.15).opacity(255).tween(Tween::EaseInOut),
          Key(30).scale(1).opacity(220)}},
        {"light_spin", {Key(0).rotation(-45).tween(Tween::EaseOut), Key(30).rotation(0)}},
        {"light_rays",
         {Key(0).scale(0.2).opacity(0).tween(Tween::EaseOut), Key(12).scale(1.08).opacity(255).tween(Tween::EaseInOut),
          Key(30).scale(1).opacity(220)}},
        {"light_spin_2", {Key(0).rotation(60).tween(Tween::EaseOut), Key(30).rotation(15)}},
        {"light_rays_2",
         {Key(0).scale(0.3).opacity(0).tween(Tween::EaseOut), Key(14).scale(1.05).opacity(200), Key(30).scale(1).opacity(160)}},
    };
    Tracks loop = {
        {"light_spin", {Key(0).rotation(0), Key(120).rotation(30)}},
        {"light_spin_2", {Key(0).rotation(15), Key(120).rotation(-15)}},
        {"light_rays",
         {Key(0).scale(1).opacity(220).tween(Tween::EaseInOut), Key(60).scale(1.03).opacity(255).tween(Tween::EaseInOut),
          Key(120).scale(1).opacity(220)}},
        {"light_rays_2",
         {Key(0).opacity(160).tween(Tween::EaseInOut), Key(60).opacity(110).tween(Tween::EaseInOut), Key(120).opacity(160)}},
        {"light_glow",
         {Key(0).scale(1).opacity(220).tween(Tween::EaseInOut), Key(60).scale(1.05).opacity(245).tween(Tween::EaseInOut),
          Key(120).scale(1).opacity(220)}},
    };
    for (int i = 0; i < 8; ++i) {
        const Point p = polar(175 + 45 * (i % 3) / 2.0, 22.5 + 45 * i);
        const std::string name = "light_spark_" + std::to_string(i + 1);
        a.addBone(name, "", {Display{spark}}, invisible(p.x, p.y).scale(0).z(3));
        light.emplace_back(name, thrown({0, 0}, p, 2 + i % 3, 22 + i % 4, 1.1));
        loop.emplace_back(name, twinkle(15.0 * i, 5, 10, 0.8 + 0.12 * (i % 3), 90));
    }

    const double turnIn = 20;
    Tracks flag = {
        {"flag",
         {Key(0).scale(0.2, 0.6).opacity(0).tween(Tween::EaseOut), Key(8).scale(1.08, 1.04).opacity(255).tween(Tween::EaseInOut),
          Key(13).scale(0.97, 1).tween(Tween::EaseInOut), Key(17).scale(1)}},
        {"flag_left",
         {Key(0).at(-tailX + 46, kTailY + 8).rotation(turnIn).opacity(0).tween(Tween::EaseOut),
          Key(10).at(-tailX, kTailY).rotation(-4).opacity(255).tween(Tween::EaseInOut), Key(15).rotation(0)}},
        {"flag_right",
         {Key(0).at(tailX - 46, kTailY + 8).rotation(-turnIn).opacity(0).tween(Tween::EaseOut),
          Key(10).at(tailX, kTailY).rotation(4).opacity(255).tween(Tween::EaseInOut), Key(15).rotation(0)}},
        {"text_shadow",
         {Key(0).scale(1.4).opacity(0), Key(7).scale(1.4).opacity(0).tween(Tween::EaseOut), Key(14).scale(1).opacity(200)}},
        {"text", {Key(0).scale(1.4).opacity(0), Key(7).scale(1.4).opacity(0).tween(Tween::EaseOut), Key(14).scale(1).opacity(255)}},
    };
    const Point flagSparks[] = {{-kBandW / 2 + 24, 30}, {kBandW / 2 - 30, -28}, {kBandW / 4, 36}};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "flag_spark_" + std::to_string(i + 1);
        a.addBone(name, "flag", {Display{spark}}, invisible(flagSparks[i].x, flagSparks[i].y).scale(0).z(14));
        flag.emplace_back(name, twinkle(9 + 3 * i, 3, 6, 0.7, 90));
    }
    a.addMovement("light", 30, false, std::move(light));
    a.addMovement("light_2", 120, true, std::move(loop));
    a.addMovement("flag", 24, false, std::move(flag));
}

// A reward shown on a turning sunburst: a wide ray crown and a thin one turning the other way
// over a breathing glow, sparkles twinkling around the reward. Loops by itself (16 rays,
// 22.5° per loop).
void buildClaim(Skeleton& s, const FontSet&) {
    const std::string rays = s.picture("rays", EffectPainter::rays(soft(480), 16, 0.22, 0.45, kCream));
    const std::string rays2 = s.picture("rays_thin", EffectPainter::rays(soft(420), 16, 0.3, 0.25, kWhite));
    const std::string glow = s.picture("glow", EffectPainter::glow(soft(340), kCream, kGold.withAlpha(0.0)));
    const std::string spark = s.picture("sparkle", EffectPainter::sparkle(48, kGold));
    ArmatureJson& a = s.armature;
    a.setBounds(-170, -170, 340, 340);
    a.addBone("rays_spin", "", {});
    a.addBone("rays", "rays_spin", {softly(rays)}, Key().opacity(190));
    a.addBone("rays_spin_2", "", {}, Key().rotation(11.25));
    a.addBone("rays_2", "rays_spin_2", {softly(rays2)}, Key().opacity(150).z(1));
    a.addBone("glow", "", {softly(glow)}, Key().opacity(200).z(2));
    Tracks tracks = {
        {"rays_spin", {Key(0).rotation(0), Key(90).rotation(22.5)}},
        {"rays_spin_2", {Key(0).rotation(11.25), Key(90).rotation(-11.25)}},
        {"rays", {Key(0).opacity(190).tween(Tween::EaseInOut), Key(45).opacity(240).tween(Tween::EaseInOut), Key(90).opacity(190)}},
        {"glow",
         {Key(0).scale(1).opacity(200).tween(Tween::EaseInOut), Key(45).scale(1.05).opacity(250).tween(Tween::EaseInOut),
          Key(90).scale(1).opacity(200)}},
    };
    for (int i = 0; i < 6; ++i) {
        const Point p = polar(125 + 25 * (i % 2), 10 + 60 * i);
        const std::string name = "spark_" + std::to_string(i + 1);
        a.addBone(name, "", {Display{spark}}, invisible(p.x, p.y).scale(0).z(3));
        tracks.emplace_back(name, twinkle(15.0 * i, 4, 10, 0.75 + 0.12 * (i % 3), 90));
    }
    a.addMovement("Animation1", 90, true, std::move(tracks));
}

// [SECTION] writing

struct Entry {
    const char* base;
    const char* armature;
    void (*build)(Skeleton&, const FontSet&);
};

const Entry kSkeletons[] = {
    {"loading", "loading", buildLoading},
    {"anim/CardCollect", "CardCollect", buildCardCollect},
    {"anim/magicwand", "magicwand", buildMagicwand},
    {"anim/claimwand", "claimwand", buildClaimwand},
    {"anim/coin_light", "coin_light", buildCoinLight},
    {"anim/shop_coin", "shop_coin", buildShopCoin},
    {"anim/dc_light", "dc_light", buildDcLight},
    {"anim/congratulation", "congratulation", buildCongratulation},
    {"anim/claim", "claim", buildClaim},
};

bool writeSkeleton(Skeleton& s, const std::string& folder) {
    const std::string text = s.armature.fileText();
    if (text.empty()) {
        return false;
    }
    const std::string path = folder + "/" + s.base;
    const std::size_t slash = path.find_last_of('/');
    if (!SheetWriter::write(s.sheet, path.substr(0, slash), path.substr(slash + 1) + "0")) {
        return false;
    }
    if (!AssetFile::writeData(path + ".ExportJson", text)) {
        std::fprintf(stderr, "assetgen: cannot write %s.ExportJson\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool ArmatureAssets::write(const std::string& folder) const {
    bool ok = true;
    for (const Entry& entry : kSkeletons) {
        Skeleton skeleton(entry.base, entry.armature);
        entry.build(skeleton, m_fonts);
        ok = writeSkeleton(skeleton, folder) && ok;
    }
    return ok;
}

std::vector<std::string> ArmatureAssets::bases() {
    std::vector<std::string> names;
    for (const Entry& entry : kSkeletons) {
        names.emplace_back(entry.base);
    }
    return names;
}

}  // namespace assetgen
