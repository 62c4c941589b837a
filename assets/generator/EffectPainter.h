#pragma once

#include <string>

#include "Paint.h"
#include "Surface.h"

namespace assetgen {

class FontSet;

/// The pictures of the skeletons and particles: soft glows, sparkles, ray bursts, rings, and
/// the objects they dress (the wand, coin piles, suit tokens, the ribbon banner). Every picture
/// is centred in its canvas, since a skeleton display and a particle both place a picture by its
/// centre. Sizes are pixels; at the 720-point design one point is one pixel unless a skeleton
/// shows the picture scaled. Pictures meant to be tinted by a bone's colour are white.
class EffectPainter {
public:
    /// A round glow `size` across: `inner` at the centre fading through `outer` to nothing, with
    /// a Gaussian-like falloff (no visible edge).
    static Surface glow(int size, const Colour& inner, const Colour& outer);
    /// A four-pointed twinkle: long thin arms, a shorter diagonal cross and a soft halo; white
    /// core, arms shading into `tint`.
    static Surface sparkle(int size, const Colour& tint);
    /// `count` light rays from the centre, starting at `inner` × radius and fading out towards
    /// the rim; `spread` is the ray's width as a fraction of its angular step.
    static Surface rays(int size, int count, double inner, double spread, const Colour& colour);
    /// A soft ring `thickness` wide whose outer edge lies just inside the canvas.
    static Surface ring(int size, double thickness, const Colour& colour);
    /// A soft round dot for particles: white, opaque at the centre.
    static Surface dot(int size);

    /// The bright outline of a card `width` × `height` with a warm glow around it, on a canvas
    /// `margin` larger on each side.
    static Surface cardGlow(double width, double height, double radius, int margin);
    /// The card's shape filled white, a little stronger at the top, with a soft edge.
    static Surface cardFlash(double width, double height, double radius);

    /// The magic wand standing upright, `length` tall: a dark lacquered rod with a white ferrule at
    /// the tip (top) and a white cap at the handle (bottom). The gold star is a separate picture.
    static Surface wand(double length);
    /// A white disc token with a gold rim carrying suit `suit` (0 spade, 1 heart, 2 diamond, 3 club).
    static Surface suitToken(int suit, double diameter);
    /// An elliptic contact shadow, `width` wide.
    static Surface shadow(double width, double height);
    /// A pile of gold coins (three stacks and some loose coins in front), `width` wide.
    static Surface coinPile(double width);
    /// One gold coin face, `size` across.
    static Surface coin(double size);
    /// A five-pointed gold star, `size` across.
    static Surface star(double size);

    /// The middle of the red ribbon banner, `width` × `height`, with gold borders.
    static Surface bannerMiddle(double width, double height);
    /// A folded ribbon end for the banner's left (`left`) or right side, mirrored.
    static Surface bannerTail(double width, double height, bool left);
    /// `text` in white, `emSize` pixels, in font `role`, with a hair of padding; a stand-in for
    /// the text the game puts on the bone.
    static Surface text(const FontSet& fonts, const std::string& role, const std::string& text, double emSize);
};

}  // namespace assetgen
