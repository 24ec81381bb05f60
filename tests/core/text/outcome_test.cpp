// The one failure type: what a caller can rely on when it branches on it.

#include "core/text/outcome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumo {
namespace {

TEST(Outcome, SuccessHasNoFaultAndNoText) {
    const Outcome o;
    EXPECT_TRUE(o.ok());
    EXPECT_TRUE(static_cast<bool>(o));
    EXPECT_EQ(o.fault(), Fault::None);
    EXPECT_FALSE(o.is(Fault::None));
    EXPECT_TRUE(o.text().empty());
}

TEST(Outcome, FailureKeepsItsFaultAndText) {
    const Outcome o = Outcome::failure(Fault::NoAnswer, "Нет ответа от контроллера");
    EXPECT_FALSE(o.ok());
    EXPECT_TRUE(o.is(Fault::NoAnswer));
    EXPECT_FALSE(o.is(Fault::WrongAnswer));
    EXPECT_EQ(o.text(), "Нет ответа от контроллера");
    // A failure without a kind is still no success.
    EXPECT_FALSE(Outcome::failure(Fault::None, "").ok());
}

TEST(Result, ValueOnSuccessPartialWorkOnFailure) {
    const Result<int> good = 7;
    EXPECT_TRUE(good.ok());
    EXPECT_EQ(*good, 7);

    // A failure returned from a function with a value: the value is the default, or what
    // the operation says it kept.
    const Result<std::vector<std::string>> none = Outcome::failure(Fault::CannotRead, "Файл недоступен");
    EXPECT_FALSE(none.ok());
    EXPECT_TRUE(none->empty());
    EXPECT_EQ(none.text(), "Файл недоступен");
    const Result<std::vector<std::string>> partial{Outcome::failure(Fault::NoAnswer, "Нет ответа"), {"a.fls", "b.fls"}};
    EXPECT_TRUE(partial.is(Fault::NoAnswer));
    EXPECT_EQ(partial->size(), 2u);
    EXPECT_EQ(partial.outcome().text(), "Нет ответа");

    Result<std::string> moved = std::string("текст");
    const std::string taken = std::move(moved).value();
    EXPECT_EQ(taken, "текст");
}

}  // namespace
}  // namespace lumo
