#include "sim/SimModel.h"

#include <array>
#include <stdexcept>
#include <string>

namespace {

// All three boot the same firmware family, so the wake banner names the family.
constexpr std::array<SimModel, SimModel::kCount> kModels{{
    {0, "QX7150", "C7150", "C7150 CPU 1.08 DSP 1.03 FPGA 1.01", "QX7150 Series Start\r\n"},
    {1, "QX8250E", "C8250E", "C8250E CPU 2.05 DSP 2.01 FPGA 1.1", "QX7150 Series Start\r\n"},
    {2, "QX9350", "C9350", "C9350 CPU 3.01 DSP 3.00 FPGA 2.04", "QX7150 Series Start\r\n"},
}};

} // namespace

const SimModel& SimModel::Get(int number)
{
    if (!Valid(number)) {
        throw std::out_of_range("no receiver model " + std::to_string(number));
    }
    return kModels[static_cast<std::size_t>(number)];
}
