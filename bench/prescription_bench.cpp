#include "bench/window_benchmark.h"
#include "prescription/dlg_prescription.h"
#include "prescription/prescription_form.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <benchmark/benchmark.h>

#include <utility>

namespace kavenda {
namespace {

// A job that fits its frame without any warning: the cat eye, tilted 12
// degrees and wrapped 15, a minus oblique cylinder and a reading add on the
// right, unequal PDs and pupil heights, optical centres at pupil height.
void fillTiltedCatEyeJob(PrescriptionForm& window)
{
    const std::pair<EntryField, const char*> texts[] = {
        {EntryField::framePanto, "12.0"}, {EntryField::frameWrap, "15.0"},
        {EntryField::rtSphere, "-3.00"},  {EntryField::ltSphere, "-3.50"},
        {EntryField::rtCylinder, "-1.25"}, {EntryField::rtAxis, "045"},
        {EntryField::rtAdd, "+2.00"},     {EntryField::ltAdd, "+2.00"},
        {EntryField::rtPD, "30.0"},       {EntryField::ltPD, "31.5"},
        {EntryField::rtAbove, "3.0"},     {EntryField::ltAbove, "2.0"},
    };
    for (const auto& [field, text] : texts)
        window.entryBox(field)->setText(text);
    dlgPrescription().heightOption(1)->setChecked(true);
    window.findChild<QComboBox*>("cmbFrame")->setCurrentIndex(3);
}

// One calculation of the whole job with its results and drawing: the plano
// start job, and the tilted cat-eye job.
void prescriptionRecalculation(benchmark::State& state)
{
    PrescriptionForm window;
    if (state.range(0) == 1)
        fillTiltedCatEyeJob(window);
    for (auto _ : state)
        window.calcLens();
}
WINDOW_BENCHMARK(prescriptionRecalculation)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kavenda
