// SPDX-License-Identifier: MIT
// The engine-call dispatcher with a fake block: for each flag code, which
// method runs (the block's by name, a slot's or a secondary entry's), with
// which arguments, or which message is stored instead.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "host/record/host_block.h"
#include "support/arrays.h"
#include "support/calls.h"
#include "support/gateway_messages.h"
#include "tests/gateway/fake_block.h"

namespace {

using namespace vornalek::test;
using vornalek::host::HostBlock;

// Sends flag codes to mexFunction through engineCall and reads the outcome in two places: a
// journal of the methods that ran, and the error status of the SimStruct. The host functions put
// in slots and entries write lines starting with "slot" or "entry", while the fake block writes
// bare method names, so a journal line shows which side was reached and with which arguments.
// SetUp empties the journal and loads the port data, the test then fills or removes what it needs,
// and only after that makes the call. Most codes are covered by one table of cases; the remaining
// tests vary the call argument, an earlier message and null pointers.
const char* const kEarlier = "a message stored earlier";
// Only the address matters: dimsText compares it with the pointer the host function receives, and
// the value is not read.
const int kDims = 0;  // the dimension information the host hands a port call

// ---- Host functions put in slots and entries; each notes its call ----

template <class... Args>
void note(const std::string& name, Args... args) {
    std::ostringstream text;
    text << name;
    // A call without arguments is written as the bare name, without "()", and the expected lists
    // rely on that form.
    if constexpr (sizeof...(Args) > 0) {
        text << "(";
        // The separator is empty for the first argument and a comma from then on, so 2, 0.5 and
        // 0.25 become "(2,0.5,0.25)". Default stream formatting applies, which is why a double 0.0
        // appears as "0" in the expected text.
        const char* sep = "";
        ((text << sep << args, sep = ","), ...);
        text << ")";
    }
    journal().push_back(text.str());
}

// Compares pointers, not contents, so "dims" in the journal proves that the very pointer stored in
// dimsInfo was handed on.
std::string dimsText(const void* dims) { return dims == &kDims ? "dims" : "other dims"; }

// Each slot or entry gets its own function, told apart by N.
const char* const kSlotNames[] = {
    "slot mdlSetWorkWidths",
    "slot mdlCheckParameters",
    "slot mdlSetInputPortDataType",
    "slot mdlSetOutputPortDataType",
    "slot mdlSetInputPortComplexSignal",
    "slot mdlSetOutputPortComplexSignal",
    "slot input width",
    "slot output width",
    "slot mdlSetInputPortSampleTime",
    "slot mdlSetOutputPortSampleTime",
    "entry mdlSetInputPortFrameData",
    "entry mdlSetDefaultPortDimensionInfo",
    "entry mdlSetDefaultPortDataTypes",
    "entry mdlSetDefaultPortComplexSignals",
    "entry mdlInitializePropagationPass",
    "slot mdlStart",
    "slot mdlGetTimeOfNextVarHit",
    "slot mdlZeroCrossings",
};
template <int N>
void hostMethod(SimStruct*) {
    // The index N is the only link between a function and its text. A name inserted in the middle
    // of kSlotNames shifts the later ones, so the numbers in fillAll and in hostPropagation must
    // move with it.
    note(kSlotNames[N]);
}
template <int N>
void hostPortValue(SimStruct*, int32_t port, int32_t value) {
    note(kSlotNames[N], port, value);
}
template <int N>
void hostPortDims(SimStruct*, int32_t port, const void* dims) {
    note(kSlotNames[N], port, dimsText(dims));
}
template <int N>
void hostPortTimes(SimStruct*, int32_t port, double st, double offset) {
    note(kSlotNames[N], port, st, offset);
}
// No template is needed for a signature that one entry uses, so the index 14 is written out here
// and must match the position of its name.
void hostPropagation(SimStruct*, int32_t value) { note(kSlotNames[14], value); }

// ---- Fixture: a host SimStruct with the data of a port call ----

class DispatchTest : public testing::Test {
protected:
    // The port, the value, the sample time and the offset all get different nonzero numbers, so
    // swapped or dropped arguments change the journal text: 2 and 7 must appear as "(2,7)", not
    // "(7,2)".
    void SetUp() override {
        // The journal is shared with the fake block and is not a member of the fixture, so lines
        // from an earlier test would otherwise show up in this one.
        resetFakeBlock();
        S()->sizes[SIZES_CALL_ARGUMENT] = 2;
        S()->mdlInfo->portValue = 7;
        S()->mdlInfo->dimsInfo = &kDims;
        S()->mdlInfo->portSampleTime = 0.5;
        S()->mdlInfo->portOffsetTime = 0.25;
    }
    SimStruct* S() { return host.simstruct(); }

    // An engine call that must neither raise nor write a left-hand slot.
    void call(double flag) {
        // The flag travels as a double array, which lets the cases pass fractions and see how they
        // are converted.
        EngineAnswer answer = engineCall(mexFunction, S(), pool.scalar(flag));
        EXPECT_FALSE(answer.message);
        EXPECT_FALSE(answer.firstSlotWritten);
        EXPECT_FALSE(answer.simstructSlotWritten);
    }

    ArrayPool pool;
    HostBlock host;
};

// ---- The flag table ----

using Fill = std::function<void(SimStruct*)>;

// One row of the table. In these rows either calls or message is filled and the other is empty,
// because a code leads to one method or to one stored message.
struct FlagCase {
    std::string name;
    double flag;
    Fill fill;                       // what the host put in slots and entries
    std::vector<std::string> calls;  // what ran
    std::string message;             // what the error status then holds
};
void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.name; }

// Leaves the slots and entries as the fresh HostBlock has them; the cases that use it expect them
// to count as empty.
const Fill kNothing = [](SimStruct*) {};

// Fills every slot and entry, width slots as width methods (bit 0 clear).
void fillAll(SimStruct* S, bool dimensionInfo) {
    ssMethodSlots& m = S->methods;
    m.mdlSetWorkWidths = hostMethod<0>;
    m.mdlCheckParameters = hostMethod<1>;
    m.mdlSetInputPortDataType = hostPortValue<2>;
    m.mdlSetOutputPortDataType = hostPortValue<3>;
    m.mdlSetInputPortComplexSignal = hostPortValue<4>;
    m.mdlSetOutputPortComplexSignal = hostPortValue<5>;
    if (dimensionInfo) {
        // Sets bit 0 and keeps the other flag bits. The bit has to agree with the functions stored
        // below, since it tells which of two signatures the width slots hold.
        S->sizes[SIZES_FLAGS] |= 1;
        // One slot type serves two signatures, hence the cast. A caller must cast back to the
        // signature really stored, because calling through the wrong function type is undefined
        // behaviour.
        m.inputPortWidth = reinterpret_cast<ssAnyMethod>(hostPortDims<6>);
        m.outputPortWidth = reinterpret_cast<ssAnyMethod>(hostPortDims<7>);
    } else {
        m.inputPortWidth = reinterpret_cast<ssAnyMethod>(hostPortValue<6>);
        m.outputPortWidth = reinterpret_cast<ssAnyMethod>(hostPortValue<7>);
    }
    m.mdlSetInputPortSampleTime = hostPortTimes<8>;
    m.mdlSetOutputPortSampleTime = hostPortTimes<9>;
    m.mdlStart = hostMethod<15>;
    m.mdlGetTimeOfNextVarHit = hostMethod<16>;
    m.mdlZeroCrossings = hostMethod<17>;
    // These two slots and mdlOutputs are filled as decoys: flags 101, 104 and 107 must reach the
    // block's own methods. If a slot ran instead, the journal would hold a "slot" line and the
    // comparison would fail.
    m.mdlInitializeSampleTimes = hostMethod<0>;
    m.mdlTerminate = hostMethod<0>;
    m.mdlOutputs = [](SimStruct*, int32_t) { note("slot mdlOutputs"); };
    ssSecondaryMethods& t = *S->secondary;
    t.mdlSetInputPortFrameData = hostPortValue<10>;
    t.mdlSetDefaultPortDimensionInfo = hostMethod<11>;
    t.mdlSetDefaultPortDataTypes = hostMethod<12>;
    t.mdlSetDefaultPortComplexSignals = hostMethod<13>;
    t.mdlInitializePropagationPass = hostPropagation;
}
const Fill kAllWidth = [](SimStruct* S) { fillAll(S, false); };
const Fill kAllDims = [](SimStruct* S) { fillAll(S, true); };

// Builds the table in three parts: written-out cases, one empty-slot case for each pair in
// kSlotFlags, and the refused codes. Fractions are cut off, not rounded: 104.9 acts as 104, and
// 142.5 as 142.
std::vector<FlagCase> flagCases() {
    std::vector<FlagCase> cases = {
        // The block's methods by name, whatever the slots hold
        {"sample_times_empty_slots", 101, kNothing, {"mdlInitializeSampleTimes"}, ""},
        {"sample_times_filled_slots", 101, kAllWidth, {"mdlInitializeSampleTimes"}, ""},
        {"outputs", 104, kNothing, {"mdlOutputs(0)"}, ""},
        {"outputs_truncated", 104.9, kAllWidth, {"mdlOutputs(0)"}, ""},
        {"terminate", 107, kAllWidth, {"mdlTerminate"}, ""},
        {"var_hit_stub", 103, kAllWidth, {}, kVarHit},
        {"zero_crossings_stub", 108, kAllWidth, {}, kZeroCrossings},
        {"start_slot_empty", 117, kNothing, {}, unexpected("mdlStart")},
        {"start_slot_filled", 117, kAllWidth, {"mdlStart"}, ""},
        // Slots and entries, with the port call's data
        {"check_parameters", 112, kAllWidth, {"slot mdlCheckParameters"}, ""},
        {"work_widths", 111, kAllWidth, {"slot mdlSetWorkWidths"}, ""},
        {"input_data_type", 113, kAllWidth, {"slot mdlSetInputPortDataType(2,7)"}, ""},
        {"output_data_type", 114, kAllWidth, {"slot mdlSetOutputPortDataType(2,7)"}, ""},
        {"input_complex", 120, kAllWidth, {"slot mdlSetInputPortComplexSignal(2,7)"}, ""},
        {"output_complex", 121, kAllWidth, {"slot mdlSetOutputPortComplexSignal(2,7)"}, ""},
        {"input_sample_time", 122, kAllWidth, {"slot mdlSetInputPortSampleTime(2,0.5,0.25)"}, ""},
        {"output_sample_time", 123, kAllWidth, {"slot mdlSetOutputPortSampleTime(2,0.5,0.25)"}, ""},
        {"frame_data", 128, kAllWidth, {"entry mdlSetInputPortFrameData(2,7)"}, ""},
        {"default_dims", 131, kAllWidth, {"entry mdlSetDefaultPortDimensionInfo"}, ""},
        {"default_types", 132, kAllWidth, {"entry mdlSetDefaultPortDataTypes"}, ""},
        {"default_complex", 133, kAllWidth, {"entry mdlSetDefaultPortComplexSignals"}, ""},
        {"propagation", 142, kAllWidth, {"entry mdlInitializePropagationPass(2)"}, ""},
        {"propagation_truncated", 142.5, kAllWidth, {"entry mdlInitializePropagationPass(2)"}, ""},
        // The width slots, by bit 0 of the flags word
        {"input_width", 115, kAllWidth, {"slot input width(2,7)"}, ""},
        {"output_width", 116, kAllWidth, {"slot output width(2,7)"}, ""},
        {"input_width_bit_set", 115, kAllDims, {}, unexpected("mdlSetInputPortWidth")},
        {"output_width_bit_set", 116, kAllDims, {}, unexpected("mdlSetOutputPortWidth")},
        {"input_dims", 126, kAllDims, {"slot input width(2,dims)"}, ""},
        {"output_dims", 127, kAllDims, {"slot output width(2,dims)"}, ""},
        {"input_dims_bit_clear", 126, kAllWidth, {}, unexpected("mdlSetInputPortDimensionInfo")},
        {"output_dims_bit_clear", 127, kAllWidth, {}, unexpected("mdlSetOutputPortDimensionInfo")},
    };
    // Every slot and entry that the dispatcher tests, left empty.
    for (const auto& [flag, method] : kSlotFlags) {
        // Takes flag and method name from the shared table, so a pair added to kSlotFlags gets its
        // empty-slot case without a change here.
        cases.push_back({std::string(method) + "_empty", flag, kNothing, {}, unexpected(method)});
    }
    // Codes that are no flag of ours, with everything filled.
    const std::pair<const char*, double> invalid[] = {
        {"sizes_flag", 0},           {"minus_half", -0.5},         {"just_below", 100.9},
        {"unassigned_102", 102},     {"unassigned_105", 105},      {"unassigned_110", 110},
        {"unassigned_118", 118},     {"unassigned_125", 125},      {"unassigned_129", 129},
        {"unassigned_134", 134},     {"unassigned_141", 141},      {"above", 143},
        {"int32_max", 2147483647.0}, {"int32_min", -2147483648.0},
    };
    // Everything is filled so that a code wrongly led to a slot would leave a journal line. The
    // value 100.9 must not be rounded up to 101, and the two int32 limits check the ends of the
    // integer range.
    for (const auto& [name, flag] : invalid) {
        cases.push_back({std::string("invalid_") + name, flag, kAllDims, {}, kInvalidFlag});
    }
    return cases;
}

class FlagTableTest : public DispatchTest, public testing::WithParamInterface<FlagCase> {};

// Compares the whole journal, so an additional call or a wrong order fails as well as a missing
// one. The status is checked in successful cases too, where it must stay empty.
TEST_P(FlagTableTest, RunsOneMethodOrStoresOneMessage) {
    const FlagCase& c = GetParam();
    c.fill(S());
    call(c.flag);
    EXPECT_EQ(journal(), c.calls);
    EXPECT_EQ(host.errorStatus(), c.message);
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Flags, FlagTableTest, testing::ValuesIn(flagCases()),
                         [](const testing::TestParamInfo<FlagCase>& i) { return i.param.name; });

// ---- Task id of an outputs call ----

class TaskIdTest : public DispatchTest,
                   public testing::WithParamInterface<std::pair<int32_t, int32_t>> {};

// Only -2 is passed on as the task id. The other call arguments tried, -1, 0, 3 and the least
// int32, give mdlOutputs(0).
TEST_P(TaskIdTest, MinusTwoAsksForTaskIdMinusTwo) {
    S()->sizes[SIZES_CALL_ARGUMENT] = GetParam().first;
    call(104);
    EXPECT_EQ(journal(),
              std::vector<std::string>{"mdlOutputs(" + std::to_string(GetParam().second) + ")"});
}

INSTANTIATE_TEST_SUITE_P(CallArguments, TaskIdTest,
                         testing::Values(std::pair{-2, -2}, std::pair{-1, 0}, std::pair{0, 0},
                                         std::pair{3, 0}, std::pair{INT32_MIN, 0}));

// ---- What the dispatcher leaves alone ----

TEST_F(DispatchTest, ErrorStatusIsNeitherReadNorCleared) {
    // With the slots filled, the seven flags below each have a method to run: four go to the
    // block, two to slots and one to an entry.
    kAllWidth(S());
    for (double flag : {101.0, 104.0, 107.0, 112.0, 113.0, 117.0, 142.0}) {
        // Stored again before each call, so every flag is tested against an existing message and
        // not against what the previous one left.
        ssSetErrorStatus(S(), kEarlier);
        call(flag);
        EXPECT_EQ(host.errorStatus(), kEarlier) << "flag " << flag;
    }
    // Seven lines for seven flags show that the earlier message did not keep a method from
    // running.
    EXPECT_EQ(journal().size(), 7u);
}

TEST_F(DispatchTest, NoSecondaryTableMeansEmptyEntries) {
    // A null table must give the same message as a table with an empty entry, for a plain entry
    // (131) and for the one that takes a value (142).
    S()->secondary = nullptr;
    call(131);
    EXPECT_EQ(host.errorStatus(), unexpected("mdlSetDefaultPortDimensionInfo"));
    call(142);
    EXPECT_EQ(host.errorStatus(), unexpected("mdlInitializePropagationPass"));
    EXPECT_TRUE(journal().empty());
}

TEST_F(DispatchTest, NoModelInformationMeansZeroPortData) {
    kAllWidth(S());
    // The port index still arrives as 2 because it comes from the sizes array, while the value,
    // sample time and offset come from mdlInfo and fall back to 0.
    S()->mdlInfo = nullptr;
    call(113);
    call(122);
    EXPECT_EQ(journal(), (std::vector<std::string>{"slot mdlSetInputPortDataType(2,0)",
                                                   "slot mdlSetInputPortSampleTime(2,0,0)"}));
}

// Without a SimStruct there is no error status to store a message in, so the call has to return
// without raising and without running a method, even for the valid flag 101.
TEST_F(DispatchTest, NoSimStructNoAction) {
    EngineAnswer answer = engineCall(mexFunction, nullptr, pool.scalar(101));
    EXPECT_FALSE(answer.message);
    EXPECT_TRUE(journal().empty());
}

}  // namespace
