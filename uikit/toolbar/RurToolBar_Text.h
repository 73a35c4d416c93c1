#pragma once
// Captions of toolbars, toolbar buttons and the ribbon: one line through GDI+ with an ellipsis,
// word-wrapping text with the glass variants (a light halo path, a darkened shadow, or opaque text
// on a keyed bitmap), a width measurement, glowing text on a composited frame through the theme
// API, and a rotated caption with an underlined hot key. Where GDI+ cannot render the font (a
// bitmap font, or no anti-aliasing asked for) the platform's DrawText does the work.
//
// The text drawn is caption, or wideCaption when caption is empty. textR, the measured box, is
// always written: (0, 0, 0, 0) for empty text.
#include "WinApiNames.h"

#include <uxtheme.h>

#include <functional>

#include "Controls.h"
#include "Graphics.h"
#include "RurGDIP.h"

// The canvas's font is a vector font of the screen's font list.
bool IsScalableScreenFont(TCanvas* canvas);

// One line in r, vertically centred, "&" marking the hot key; with realDraw it is drawn (cut to the
// longest prefix that fits, followed by "..." when ellipsis) and measured in a 1000-pixel-wide box,
// otherwise only measured in r. dtFormat is the DrawText format of the GDI path.
void DrawGDIPText(TCanvas* canvas, TAlignment alignment, UINT dtFormat, const TRect& r, const String& caption,
                  const String& wideCaption, TFont* font, bool enabled, bool realDraw, RurGDIP::TAntiAlias antiAlias,
                  bool ellipsis, TRect& textR);
// Word-wrapped text in r. On glass it is drawn as a path over a light halo, with a one-pixel glow of
// glowColor around it when one is given, or (opaqueOnGlass) with DrawText on a bitmap filled with
// bkColor whose top-left colour then drops out.
void DrawGDIPTextEx(TCanvas* canvas, TAlignment alignment, const TRect& r, const String& caption,
                    const String& wideCaption, TFont* font, bool enabled, bool realDraw, RurGDIP::TAntiAlias antiAlias,
                    bool opaqueOnGlass, TColor bkColor, bool glass, TRect& textR, TColor glowColor = clNone);
// The same on a device context; on glass bold over a one-pixel shadow darkened from shadowColor.
void DrawGDIPTextDC(HDC dc, TAlignment alignment, const TRect& r, const String& caption, const String& wideCaption,
                    TFont* font, bool enabled, bool realDraw, RurGDIP::TAntiAlias antiAlias, TColor shadowColor,
                    bool glass, TRect& textR);
int GetGDIPTextWidth(TCanvas* canvas, const String& caption, const String& wideCaption, RurGDIP::TAntiAlias antiAlias,
                     TFont* font);

// Paints through a 32-bit top-down bitmap of rect's size with the composited-window theme of the
// window open and its caption font selected (height times fontScale), then copies the bitmap to
// target at rect. Nothing where that theme cannot be opened.
void PaintOnGlass(HWND window, HDC target, const TRect& rect, double fontScale,
                  const std::function<void(HDC, HTHEME)>& paint);
// Black text with a glow of 12 pixels, composited, in the active caption's part and state.
void DrawGlowText(HDC dc, const String& text, int length, TRect r, HTHEME theme, UINT flags);
// The caption of a glass frame drawn through a 32-bit bitmap: an optional glow background, a
// faint white wash when highlighted, the quick-access-toolbar frame, then the glowing text. Draws
// nothing where the composited-window theme cannot be opened.
void DrawGlassCaptionText(TWinControl* control, const String& caption, const TRect& captionRect, bool showQATFrame,
                          const TRect& qatRect, TColor glowColor, bool highlight);
// Text drawn from p with the canvas's font, already turned to run down or up; the hot key is
// underlined by a line along its glyphs' feet.
void DrawVerticalHotkeyText(TCanvas* canvas, const String& text, TPoint p);
