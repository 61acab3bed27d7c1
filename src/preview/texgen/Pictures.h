#pragma once
// The pictures of the preview textures, drawn procedurally.
#include "Raster.h"

namespace texgen {

Raster shadowPicture();
Raster armPicture();
Raster glovePicture();
Raster steeringWheelPicture();
Raster cockpitDamagePicture();
enum class Brand { Bridgestone, Michelin, McLaren };
Raster sidewallPicture(Brand brand);
Raster treadPicture();
Raster dashDisplaysPicture();

// Livery pictures of the demo cars.
Raster bodyPicture(Colour primary, Colour secondary, int size);
Raster sidepodPicture(Colour primary, Colour secondary);
Raster wingsPicture(Colour primary, Colour secondary);
Raster carbonPicture();
Raster plainPicture(Colour base, Colour line, int size);
Raster helmetPicture();
Raster discPicture(Colour centre, Colour edge);

} // namespace texgen
