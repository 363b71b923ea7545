#include "spectral/lens_filter.h"

namespace kavenda {

LensFilter temporaryLens()
{
    LensFilter lens;
    lens.name = "No Data Loaded, Temporary Lens Displayed";
    lens.refractiveIndex = 1.586;
    lens.abbeValue = 30.0;
    lens.density = 1.2;
    // A clear polycarbonate lens: opaque below 370 nm, its UV absorber edge
    // at about 385 nm, then about 90 % across the visible (the rest is lost
    // by reflection at the two surfaces).
    lens.transmittance = {
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                                                   // 280 nm
        0, 0, 0.00003, 0.00007, 0, 0.00003, 0.00003, 0.00003, 0.00007, 0.00017,         // 330 nm
        0.00432, 0.066, 0.29003, 0.5555, 0.7152, 0.7944, 0.8361, 0.85837, 0.86693,
        0.8811,                                                                          // 380 nm
        0.8753, 0.8913, 0.88265, 0.8903, 0.88825, 0.8906, 0.89078, 0.89695, 0.89508,
        0.89335,                                                                         // 430 nm
        0.8981, 0.89535, 0.8961, 0.90575, 0.90065, 0.9051, 0.901, 0.91445, 0.90458,
        0.9123,                                                                          // 480 nm
        0.90453, 0.91045, 0.90363, 0.9044, 0.90065, 0.90335, 0.9016, 0.9012, 0.89788,
        0.8954,                                                                          // 530 nm
        0.89965, 0.9012, 0.89858, 0.89155, 0.89675, 0.90515, 0.90725, 0.89775, 0.9011,
        0.90135,                                                                         // 580 nm
        0.90945, 0.91955, 0.91333, 0.91345, 0.9114, 0.9206, 0.92043, 0.928, 0.92043,
        0.9219,                                                                          // 630 nm
        0.91857, 0.92575, 0.92283, 0.9296, 0.92277, 0.9245, 0.92053, 0.92555, 0.92073,
        0.92505,                                                                         // 680 nm
        0.92013, 0.92215, 0.9197, 0.9214, 0.91937, 0.92155, 0.9191, 0.91815, 0.9181,
        0.91815,                                                                         // 730 nm
        0.9192,                                                                          // 780 nm
    };
    return lens;
}

}  // namespace kavenda
