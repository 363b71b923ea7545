/*
 * Checks how typed entries become values: acceptEntry reads a field's text against the record,
 * keeps an in-range number and otherwise falls back to the record's value, and either way gives
 * the text the field shows by its pattern. startText and startJob give the fields' start texts and
 * the start record, which must agree with each other. selectEntry gives the selection a field
 * gets, and readJob reads every field's text, plus the frame, material and option choices, into
 * the record. The cases are tables run by gtest's parameterised tests and named by rowName.
 */
#include "prescription/entry_fields.h"

#include "common/material_catalog.h"
#include "prescription/frame_catalog.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

namespace kavenda {
namespace {

// A field left after typing: the value the next calculation uses, and the
// text shown. previous is the field's value in the record, what a refused
// entry falls back to.
struct AcceptCase {
    // The case's name, as rowName uses it to label the test.
    const char* name;
    EntryField field;
    const char* typed;
    // Written into the record before the entry is read, so a refused entry must come back as
    // exactly this number.
    double previous;
    // The unrounded number kept for the calculation: "1.234" keeps 1.234 though it shows "+1.23",
    // and "45.6" keeps 45.6 though it shows "046".
    double value;
    const char* shown;
};

class AcceptEntryTest : public ::testing::TestWithParam<AcceptCase> {};

TEST_P(AcceptEntryTest, AcceptsInRangeAndRestoresOtherwise)
{
    const AcceptCase& c = GetParam();
    PrescriptionJob job = startJob();
    // entryValue gives the record's slot for the field as a reference, so this assignment sets the
    // value a refusal falls back to.
    entryValue(job, c.field) = c.previous;
    // The comma rows expect "1,5" to read as 1, not 1.5, and "abc" to read as 0, which the fitted
    // vertex field keeps because 0 lies in its range.
    const AcceptedEntry entry = acceptEntry(job, c.field, c.typed);
    EXPECT_DOUBLE_EQ(entry.value, c.value);
    EXPECT_EQ(entry.text, c.shown);
}

// Ranges and patterns of the entry table; limits are inclusive.
INSTANTIATE_TEST_SUITE_P(
    Entries, AcceptEntryTest,
    ::testing::Values(
        AcceptCase{"plusSphere", EntryField::rtSphere, "2", 0.0, 2.0, "+2.00"},
        AcceptCase{"minusSphere", EntryField::ltSphere, "-2", 0.0, -2.0, "-2.00"},
        AcceptCase{"sphereShownToHundredths", EntryField::rtSphere, "1.234", 0.0, 1.234, "+1.23"},
        AcceptCase{"sphereLowestLimit", EntryField::rtSphere, "-16", 1.0, -16.0, "-16.00"},
        AcceptCase{"sphereHighestLimit", EntryField::ltSphere, "12", 1.0, 12.0, "+12.00"},
        AcceptCase{"sphereBelowLimit", EntryField::rtSphere, "-16.01", -3.0, -3.0, "-3.00"},
        AcceptCase{"sphereAboveLimit", EntryField::rtSphere, "12.01", 1.5, 1.5, "+1.50"},
        AcceptCase{"zeroCylinderIsSph", EntryField::rtCylinder, "0", -1.0, 0.0, "Sph"},
        AcceptCase{"sphWordReadsZero", EntryField::ltCylinder, "Sph", -1.0, 0.0, "Sph"},
        AcceptCase{"plusCylinder", EntryField::rtCylinder, "6", 0.0, 6.0, "+6.00"},
        AcceptCase{"cylinderBeyondRange", EntryField::rtCylinder, "-6.5", -1.0, -1.0, "-1.00"},
        AcceptCase{"axisPadded", EntryField::rtAxis, "45", 180.0, 45.0, "045"},
        AcceptCase{"axisFractionShownWhole", EntryField::rtAxis, "45.6", 180.0, 45.6, "046"},
        AcceptCase{"axisSixTenthsCountsAsOne", EntryField::rtAxis, "0.6", 90.0, 0.6, "001"},
        AcceptCase{"axisFourTenthsRefused", EntryField::rtAxis, "0.4", 90.0, 90.0, "090"},
        // 0.5 would show as 000 (the half goes to the even neighbour).
        AcceptCase{"axisHalfRefused", EntryField::ltAxis, "0.5", 90.0, 90.0, "090"},
        AcceptCase{"axisOneAccepted", EntryField::rtAxis, "1", 90.0, 1.0, "001"},
        AcceptCase{"axis180Accepted", EntryField::rtAxis, "180", 90.0, 180.0, "180"},
        AcceptCase{"axisJustAbove180Refused", EntryField::rtAxis, "180.4", 90.0, 90.0, "090"},
        AcceptCase{"addHighestLimit", EntryField::rtAdd, "4", 0.0, 4.0, "+4.00"},
        AcceptCase{"addBeyondRange", EntryField::rtAdd, "4.25", 2.0, 2.0, "+2.00"},
        AcceptCase{"negativeAddRefused", EntryField::ltAdd, "-1", 2.0, 2.0, "+2.00"},
        AcceptCase{"pd", EntryField::rtPD, "30.25", 32.0, 30.25, "30.2"},
        AcceptCase{"pdBelowRange", EntryField::rtPD, "21.9", 31.5, 31.5, "31.5"},
        AcceptCase{"pupilBelowDatum", EntryField::rtAbove, "-4", 0.0, -4.0, "-4.0"},
        AcceptCase{"baseWithComma", EntryField::rtBase, "1,5", 6.0, 1.0, "1.00"},
        AcceptCase{"centerThickness", EntryField::ltCenter, "3.5", 2.0, 3.5, "3.5"},
        AcceptCase{"pantoscopicNegative", EntryField::framePanto, "-10", 0.0, -10.0, "-10.0"},
        AcceptCase{"wrapBeyondRange", EntryField::frameWrap, "26", 15.0, 15.0, "15.0"},
        AcceptCase{"eyesizeLimit", EntryField::eyesize, "65", 52.0, 65.0, "65.0"},
        AcceptCase{"depthBelowRange", EntryField::depth, "9", 42.0, 42.0, "42.0"},
        AcceptCase{"bridgeLimit", EntryField::bridge, "5", 12.0, 5.0, "5.0"},
        AcceptCase{"vertexQuarter", EntryField::vertFit, "12.25", 13.5, 12.25, "12.2"},
        AcceptCase{"garbageReadsZeroAndVertexAcceptsIt", EntryField::vertRef, "abc", 13.5, 0.0, "0.0"},
        // Clearing a field reads as 0: restored where 0 lies outside the
        // range, accepted as 0 where it lies inside.
        AcceptCase{"clearedPd", EntryField::ltPD, "", 30.5, 30.5, "30.5"},
        AcceptCase{"clearedAxis", EntryField::rtAxis, "", 135.0, 135.0, "135"},
        AcceptCase{"clearedEyesize", EntryField::eyesize, "", 50.0, 50.0, "50.0"},
        AcceptCase{"clearedDepth", EntryField::depth, "", 38.0, 38.0, "38.0"},
        AcceptCase{"clearedBridge", EntryField::bridge, "", 17.0, 17.0, "17.0"},
        AcceptCase{"clearedCenter", EntryField::rtCenter, "", 2.4, 2.4, "2.4"},
        AcceptCase{"clearedSphere", EntryField::rtSphere, "", -3.0, 0.0, "+0.00"},
        AcceptCase{"clearedCylinder", EntryField::rtCylinder, "", -1.0, 0.0, "Sph"},
        AcceptCase{"clearedAdd", EntryField::ltAdd, "", 2.0, 0.0, "+0.00"},
        AcceptCase{"clearedPupilHeight", EntryField::rtAbove, "", 3.0, 0.0, "0.0"},
        AcceptCase{"clearedBase", EntryField::ltBase, "", 6.0, 0.0, "0.00"},
        AcceptCase{"clearedTilt", EntryField::framePanto, "", 8.0, 0.0, "0.0"},
        AcceptCase{"clearedWrap", EntryField::frameWrap, "", 8.0, 0.0, "0.0"},
        AcceptCase{"clearedVertex", EntryField::vertFit, "", 13.5, 0.0, "0.0"}),
    rowName);

TEST(AcceptEntry, RefusedEntryRestoresTheValueTheLastCalculationUsed)
{
    // The record holds an adjusted base curve (499 / 36.5); a refused entry
    // brings back that value, shown by the field's pattern.
    PrescriptionJob job = startJob();
    // 499 / 36.5 is about 13.671, a value no one typed, so the test shows the fallback comes from
    // the record and not from an earlier text.
    job.right.base = 499.0 / 36.5;
    // 17 lies outside the base range, so the entry is refused.
    const AcceptedEntry entry = acceptEntry(job, EntryField::rtBase, "17");
    EXPECT_DOUBLE_EQ(entry.value, 499.0 / 36.5);
    // The fallback is shown by the base pattern of two decimals: 13.671 becomes "13.67".
    EXPECT_EQ(entry.text, "13.67");
}

// A field and the text it shows before anything is typed.
struct StartCase {
    const char* name;
    EntryField field;
    const char* text;
};

class StartTextTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartTextTest, ShowsTheStartValue)
{
    // startText takes only the field, not a job, so the start texts can be checked apart from any
    // record.
    EXPECT_EQ(startText(GetParam().field), GetParam().text);
}

// Start values of the entry table, rendered by their patterns.
INSTANTIATE_TEST_SUITE_P(
    Fields, StartTextTest,
    ::testing::Values(
        StartCase{"rightSphere", EntryField::rtSphere, "+0.00"},
        StartCase{"rightCylinder", EntryField::rtCylinder, "Sph"},
        StartCase{"rightAxis", EntryField::rtAxis, "180"},
        StartCase{"rightAdd", EntryField::rtAdd, "+0.00"},
        StartCase{"rightPd", EntryField::rtPD, "32.0"},
        StartCase{"rightAbove", EntryField::rtAbove, "0.0"},
        StartCase{"rightBase", EntryField::rtBase, "6.00"},
        StartCase{"rightCenterEmpty", EntryField::rtCenter, ""},
        StartCase{"leftSphere", EntryField::ltSphere, "+0.00"},
        StartCase{"leftCylinder", EntryField::ltCylinder, "Sph"},
        StartCase{"leftAxis", EntryField::ltAxis, "180"},
        StartCase{"leftAdd", EntryField::ltAdd, "+0.00"},
        StartCase{"leftPd", EntryField::ltPD, "32.0"},
        StartCase{"leftAbove", EntryField::ltAbove, "0.0"},
        StartCase{"leftBase", EntryField::ltBase, "6.00"},
        StartCase{"leftCenterEmpty", EntryField::ltCenter, ""},
        StartCase{"pantoscopic", EntryField::framePanto, "0.0"},
        StartCase{"wrap", EntryField::frameWrap, "0.0"},
        StartCase{"eyesize", EntryField::eyesize, "52.0"},
        StartCase{"depth", EntryField::depth, "42.0"},
        StartCase{"bridge", EntryField::bridge, "12.0"},
        StartCase{"refracted", EntryField::vertRef, "13.5"},
        StartCase{"fitted", EntryField::vertFit, "13.5"}),
    rowName);

// The numbers here must match the start texts above, so a field whose start text reads back
// through readJob gives the start record unchanged.
TEST(StartJob, HoldsTheStartValuesFrameMaterialAndOptions)
{
    const PrescriptionJob job = startJob();
    // Taking the two eyes' records by pointer runs the same checks over both.
    for (const EyeJob* eye : {&job.right, &job.left}) {
        EXPECT_EQ(eye->sphere, 0.0);
        EXPECT_EQ(eye->cylinder, 0.0);
        EXPECT_EQ(eye->axis, 180.0);
        EXPECT_EQ(eye->add, 0.0);
        EXPECT_EQ(eye->pd, 32.0);
        EXPECT_EQ(eye->above, 0.0);
        EXPECT_EQ(eye->base, 6.0);
    }
    EXPECT_EQ(job.framePanto, 0.0);
    EXPECT_EQ(job.frameWrap, 0.0);
    EXPECT_EQ(job.eyesize, 52.0);
    EXPECT_EQ(job.depth, 42.0);
    EXPECT_EQ(job.bridge, 12.0);
    EXPECT_EQ(job.vertRef, 13.5);
    EXPECT_EQ(job.vertFit, 13.5);
    // frameIndex and materialIndex index frameCatalog and materialCatalog, and the start record
    // picks these two entries.
    EXPECT_EQ(frameCatalog[job.frameIndex].name, "Round Oval PRO Frame");
    EXPECT_EQ(materialCatalog[job.materialIndex].name, "CR-39 Plastic");
    EXPECT_TRUE(job.options.autoCenter);
    EXPECT_TRUE(job.options.roundEighths);
    EXPECT_EQ(job.options.readingLevel, 10);
    EXPECT_FALSE(job.options.ocAtPupil);
    EXPECT_FALSE(job.options.dynamicMag);
}

TEST(SelectEntry, SelectsTheWholeTextFromTheFirstCharacter)
{
    // For a text of 5 characters the whole of it is selected, starting at the first one.
    const TextSelection selection = selectEntry(5);
    EXPECT_EQ(selection.start, 0u);
    EXPECT_EQ(selection.length, 5u);
}

TEST(ReadJob, ReadsEveryFieldWithThePrecisionItShows)
{
    JobInputs inputs;
    // Every field starts from its start text so only the few changed below differ; the cast
    // assumes the EntryField values run from 0 to kEntryFieldCount - 1.
    for (std::size_t i = 0; i < kEntryFieldCount; ++i)
        inputs.texts[i] = startText(static_cast<EntryField>(i));
    // "+1.23" reads as 1.23 exactly, the precision the field shows.
    inputs.texts[static_cast<std::size_t>(EntryField::rtSphere)] = "+1.23";
    // The padded "046" reads as 46.
    inputs.texts[static_cast<std::size_t>(EntryField::ltAxis)] = "046";
    // Wrap shows one decimal, so 12.5 comes through whole.
    inputs.texts[static_cast<std::size_t>(EntryField::frameWrap)] = "12.5";
    // The frame and material choices travel in the inputs next to the texts and must reach the
    // record unchanged.
    inputs.frameIndex = 3;
    inputs.materialIndex = 1;
    // The options are copied into the record too: a reading level and the dynamic magnification
    // flag that differ from the start record.
    inputs.options.readingLevel = 14;
    inputs.options.dynamicMag = true;

    PrescriptionJob job = startJob();
    // Set to something other than zero first, so the check below proves that the empty centre text
    // writes 0 into the record rather than leaving the old value.
    job.right.center = 3.0;
    readJob(job, inputs);
    EXPECT_DOUBLE_EQ(job.right.sphere, 1.23);
    EXPECT_DOUBLE_EQ(job.left.axis, 46.0);
    EXPECT_DOUBLE_EQ(job.frameWrap, 12.5);
    EXPECT_EQ(job.right.cylinder, 0.0);  // "Sph"
    EXPECT_EQ(job.right.center, 0.0);    // the empty field of the first calculation
    // An unchanged field reads back its start value, here 32.0 from "32.0".
    EXPECT_EQ(job.left.pd, 32.0);
    EXPECT_EQ(job.frameIndex, 3);
    EXPECT_EQ(job.materialIndex, 1);
    EXPECT_EQ(job.options.readingLevel, 14);
    EXPECT_TRUE(job.options.dynamicMag);
}

}  // namespace
}  // namespace kavenda
