// The colour helpers of the graphics state types under the names the drawing object's colour
// parser, painters and plain back end call them by.
#pragma once

#include "RurGraphicsTypes.h"

inline TStringList* GetNamedColorList() { return NamedColorList(); }
inline TColor MakeRGBColor(Byte R, Byte G, Byte B) { return MakeRGB(R, G, B); }
// LightenColor, except that a percent beyond 100 gives white rather than wrapping a channel.
TColor BlendToWhite(TColor AColor, Byte APercent);
// DrawRoundedGradient with the rounded corners as a set.
void DrawCanvasGradient(TCanvas& ACanvas, TColor AFromColor, TColor AToColor, bool AHorizontal,
                        TRurGraphicsCorners ACorners, float ARounding, const TRect& ARect);
