#pragma once
// The glow button's drawing pieces: a face half, borders, the drop-down arrows, image-list glyphs and
// pictures, all on GDI+ (Round and Opaque are the drawing's own conversions).
#include "RurGlowButton.h"

namespace RurGlowButtonParts {

int Round(double v);
ARGB Opaque(TColor c);

// One half of the face: filled solid first, then the gradient over it.
void FillGlowHalf(RurGDIP::TGPGraphics& g, const TRect& r, TColor color1, TColor color2, TGDIPGradient kind,
                  bool upper);
// A closed outline with quarter arcs of the radius; left, top, right, bottom are the outermost pixels.
void DrawButtonBorder(RurGDIP::TGPGraphics& g, TColor color, int left, int top, int right, int bottom, int radius);
// The same outline dotted.
void DrawFocusBorder(RurGDIP::TGPGraphics& g, TColor color, int left, int top, int right, int bottom, int radius);
// Borders of a button joined to neighbours in a row (r is the face): the left piece is rounded on
// its left, the right piece on its right, the middle one not at all. In a column (rotated) the left
// piece is rounded at the top and the right one at the bottom. The middle and right pieces'
// edge towards the previous piece is emphasised while the pointer is on the button or it is
// latched down.
void DrawLeftButtonBorder(RurGDIP::TGPGraphics& g, TColor border, const TRect& r, int radius);
void DrawLeftButtonBorderRotated(RurGDIP::TGPGraphics& g, TColor border, const TRect& r, int radius);
void DrawMiddleButtonBorder(RurGDIP::TGPGraphics& g, TColor border, const TRect& r, bool emphasised);
void DrawRightButtonBorder(RurGDIP::TGPGraphics& g, TColor border, const TRect& r, int radius, bool emphasised);
void DrawRightButtonBorderRotated(RurGDIP::TGPGraphics& g, TColor border, const TRect& r, int radius,
                                  bool emphasised);
// The drop-down arrow as two strokes, 1.4 scaled pixels wide.
void DrawDropDownChevron(RurGDIP::TGPGraphics& g, float s, TPoint p, TDropDownDirection direction, TColor color);
// A downward triangle of horizontal lines.
void DrawDropDownTriangle(RurGDIP::TGPGraphics& g, float s, TPoint p, TColor color);
// A greyed copy of an image-list entry.
void DrawImageListItem(HDC dc, TCustomImageList& list, int index, int x, int y);
void DrawImageListGlyph(RurGDIP::TGPGraphics& g, TPoint p, TCustomImageList& list, bool enabled, int index);
// A bitmap leaves out its bottom-left colour; other formats draw as GDI+ decodes them.
void DrawPictureInRect(RurGDIP::TGPGraphics& g, TCanvas* canvas, const TRect& r, TGDIPPicture& picture);
// At p in its own size, narrowed to a positive limit below it.
void DrawPictureAt(RurGDIP::TGPGraphics& g, TCanvas* canvas, TPoint p, TGDIPPicture& picture, int maxWidth,
                   int maxHeight);

} // namespace RurGlowButtonParts
