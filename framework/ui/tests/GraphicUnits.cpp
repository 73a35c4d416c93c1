/*
 * Builds one table of unit steps, graphics first and image lists last, and runs it through a
 * static startup object.
 */
#include "GraphicUnits.h"

#include "GifImg.h"
#include "ImgList.h"
#include "Jpeg.h"
#include "PngImage.h"

void StartGraphicUnits()
{
    static const TUnitStep steps[] = {
        {"Graphics", &InitializeGraphicsUnit, &FinalizeGraphicsUnit},
        PngImageUnit,
        JpegUnit,
        GifImgUnit,
        ImgListUnit,
    };
    static TUnitStartup startup(steps);
    startup.Initialize();
}
