/*
 * Looks up the refractive index of the job's lens material by its catalogue row, and picks one
 * eye's record from a job, for changing or for reading.
 */
#include "prescription/prescription_job.h"

#include "common/material_catalog.h"

namespace kavenda {

double refractiveIndex(const PrescriptionJob& job)
{
    return materialCatalog.at(static_cast<std::size_t>(job.materialIndex)).refractiveIndex;
}

EyeJob& eyeJob(PrescriptionJob& job, Eye eye)
{
    return eye == Eye::right ? job.right : job.left;
}

const EyeJob& eyeJob(const PrescriptionJob& job, Eye eye)
{
    return eye == Eye::right ? job.right : job.left;
}

}  // namespace kavenda
