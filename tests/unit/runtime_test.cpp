/*
 * Checks the integer arithmetic and the stack accounting that programs rely on at run time:
 * results wrap to their width, division stops the run on an impossible quotient, and each
 * frame_guard charges its procedure's frame to a limited stack. Faults are observed through the
 * exit code, and for the stack also through the error line in the screen dump. That line names the
 * procedure whose guard is innermost at the time, so the order in which guards are built and
 * destroyed decides the expected text.
 */
#include "console/runtime.hpp"

#include <gtest/gtest.h>

#include "console/integer.hpp"
#include "exit_code_of.hpp"
#include "program_run.hpp"
#include "session_fixture.hpp"

namespace {

using suite_test::exit_code_of;
using namespace console;

TEST(whole_numbers, wrap_and_narrow) {
  // Narrowing keeps the low 16 bits: 70000 - 65536 = 4464, and 40000 - 65536 = -25536.
  EXPECT_EQ(to_int16(70000), 4464);
  EXPECT_EQ(to_int16(40000), -25536);
  EXPECT_EQ(to_int16(-1), -1);
  // 46341 is the smallest integer whose square exceeds INT32_MAX: 2147488281 - 4294967296 =
  // -2147479015.
  EXPECT_EQ(wrapping_mul<std::int32_t>(46341, 46341), -2147479015);
  EXPECT_EQ(wrapping_mul<std::int32_t>(65536, 65537), 65536);
  EXPECT_EQ(wrapping_add<std::int32_t>(INT32_MAX, 1), INT32_MIN);
  EXPECT_EQ(wrapping_sub<std::int16_t>(INT16_MIN, 1), INT16_MAX);
  EXPECT_EQ(wrapping_mul<std::int16_t>(-32768, -1), -32768);
  EXPECT_EQ(wrapping_neg<std::int32_t>(INT32_MIN), INT32_MIN);
  EXPECT_EQ(wrapping_neg<std::int32_t>(5), -5);
  EXPECT_EQ(wrapping_neg<std::int16_t>(-32767), 32767);
}

TEST(whole_numbers, division_truncates_and_remainder_takes_the_dividends_sign) {
  EXPECT_EQ(quotient_of<std::int32_t>(-7, 2), -3);
  EXPECT_EQ(remainder_of<std::int32_t>(-7, 2), -1);
  EXPECT_EQ(remainder_of<std::int32_t>(7, -2), 1);
  EXPECT_EQ(remainder_of<std::int16_t>(-12, 18), -12);
  EXPECT_EQ(remainder_of<std::int16_t>(18, -12), 6);
  EXPECT_EQ(quotient_of<std::int32_t>(INT32_MIN, 1), INT32_MIN);
}

TEST(whole_numbers, zero_divisor_and_overflowing_quotient_stop_with_200) {
  EXPECT_EQ(exit_code_of([] { (void)quotient_of<std::int32_t>(1, 0); }), 200);
  EXPECT_EQ(exit_code_of([] { (void)remainder_of<std::int16_t>(1, 0); }), 200);
  EXPECT_EQ(exit_code_of([] { (void)quotient_of<std::int32_t>(INT32_MIN, -1); }), 200);
  // The remainder would be 0 mathematically, but the quotient 32768 does not fit 16 bits, so this
  // stops just like the division.
  EXPECT_EQ(exit_code_of([] { (void)remainder_of<std::int16_t>(INT16_MIN, -1); }), 200);
}

int deepest = 0;

// The guard comes first, so a level that is refused never reaches the assignment and deepest holds
// the last level that was entered.
void nest(int depth) {
  const frame_guard guard("nest", 20);
  deepest = depth;
  if (depth < 100000) {
    nest(depth + 1);
  }
}

TEST(stack_check, stops_with_202_once_fewer_than_512_plus_the_frame_would_be_left) {
  const auto result = suite_test::run_session("", [] { nest(1); });
  EXPECT_EQ(result.exit_code, 202);
  // Each level takes 20 + 4 bytes, and an entry needs 512 + 24 free: 16384 - 660 * 24 = 544.
  EXPECT_EQ(deepest, 661);
  EXPECT_EQ(suite_test::dump_row(result.dump, 1), "Runtime error 202 at stack check in nest.");
  EXPECT_EQ(stack_in_use(), 0);  // every guard gave its bytes back
  EXPECT_STREQ(current_procedure(), "main");
}

// With outer holding 104 bytes, 16280 are free, while inner needs 512 + 16004 = 16516. The report
// still names inner, the procedure being entered. In the second run inner has already been left,
// so the division error is charged to outer.
TEST(stack_check, a_report_names_the_procedure_entered_or_the_caller_returned_to) {
  const auto entering = suite_test::run_session("", [] {
    const frame_guard outer("outer", 100);
    const frame_guard inner("inner", 16000);
  });
  EXPECT_EQ(suite_test::dump_row(entering.dump, 1), "Runtime error 202 at stack check in inner.");
  const auto returned = suite_test::run_session("", [] {
    const frame_guard outer("outer", 100);
    { const frame_guard inner("inner", 100); }
    (void)quotient_of<std::int32_t>(1, 0);
  });
  EXPECT_EQ(suite_test::dump_row(returned.dump, 1), "Runtime error 200 at division in outer.");
}

}  // namespace
