/*
 * Fills a CZEntAryList with models, two of them under the same key, and counts destructor calls to
 * show that lookup and removal take the first match and that the list owns its models.
 */
#include "model/er_model_list.h"

#include <gtest/gtest.h>

namespace {

// Counts its destructions so the test sees what the list frees.
class FakeModel : public CZEntityArray {
 public:
  explicit FakeModel(int key, int* deaths) : deaths_(deaths) { SetKey(key); }
  ~FakeModel() override { ++*deaths_; }
  int SerializeFile(const std::string&, int) override { return 1; }

 private:
  int* deaths_;
};

TEST(ErModelList, FindsAndRemovesTheFirstModelOfAKey) {
  int deaths = 0;
  {
    CZEntAryList list;
    CZEntityArray* a = list.AddEntAry(std::make_unique<FakeModel>(6, &deaths));
    CZEntityArray* b = list.AddEntAry(std::make_unique<FakeModel>(11, &deaths));
    CZEntityArray* c = list.AddEntAry(std::make_unique<FakeModel>(6, &deaths));
    EXPECT_EQ(list.AddEntAry(nullptr), nullptr);
    EXPECT_EQ(list.FindEntAry(6), a);
    EXPECT_EQ(list.FindEntAry(11), b);
    EXPECT_EQ(list.FindEntAry(99), nullptr);

    // This destroys a, so that pointer must not be used again; the second model of key 6 moves up
    // as the match. Unknown keys and positions out of range are harmless.
    list.RemoveEntAry(6);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(list.FindEntAry(6), c);
    list.RemoveEntAry(99);
    EXPECT_EQ(list.GetSize(), 2);
    EXPECT_EQ(list.GetAt(2), nullptr);
    EXPECT_EQ(list.GetAt(-1), nullptr);
  }
  EXPECT_EQ(deaths, 3);  // the list frees every model it holds
}

}  // namespace
