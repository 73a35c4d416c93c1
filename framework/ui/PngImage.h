#pragma once
// PNG pictures, with alpha.
#include "Graphics.h"
#include "Startup.h"

class TPngImage : public TDecodedGraphic {
    TAVIN_CLASS(TPngImage, TDecodedGraphic)
public:
    // From a bitmap: encoded at once, with the bitmap's alpha unless it ignores it.
    void Assign(const TPersistent* source) override;
    // Raises EInvalidGraphic for corrupt or truncated data.
    void LoadFromStream(TStream& stream) override;
    static bool CanLoadFromStream(TStream& stream);
};

// The unit's start-up step: the PNG picture for pictures and form resources.
void InitializePngImageUnit();
void FinalizePngImageUnit();
inline constexpr TUnitStep PngImageUnit{"PngImage", &InitializePngImageUnit, &FinalizePngImageUnit};
