// Every numeric field of every registered type carries its range, so the loader and --check
// can tell a bad number in any file from a good one.
#include "TestWorld.h"

namespace gb::test {
namespace {

bool numeric(const FieldType& t) {
    switch (t.kind) {
    case FieldKind::Int: case FieldKind::Float: case FieldKind::Vec2: case FieldKind::Vec3: case FieldKind::Vec4:
        return true;
    case FieldKind::List: return t.element && numeric(*t.element);
    default: return false;
    }
}

using FieldRanges = TestWorld;

TEST_F(FieldRanges, EveryNumericFieldOfEveryTypeHasARange) {
    std::vector<std::string> missing;
    for (const TypeDesc* type : EngineAndGameTypes())
        for (const FieldInfo& f : type->fields)
            if (numeric(f.type) && !(f.meta.minimum && f.meta.maximum)) missing.push_back(type->name + "." + f.name);
    std::string names;
    for (const std::string& m : missing) names += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << missing.size() << " numeric fields without a range:" << names;
}

// A default outside its own range would make every file that leaves the field out wrong.
TEST_F(FieldRanges, EveryDefaultLiesInItsRange) {
    for (const TypeDesc* type : EngineAndGameTypes())
        for (const FieldSlot& slot : type->layout) {
            LoadContext ctx;
            ctx.file = "defaults";
            checkConstraints(*slot.info, slot.defaultValue, ctx);
            EXPECT_TRUE(ctx.errors.empty()) << type->name << "." << slot.info->name << ": "
                                            << (ctx.errors.empty() ? "" : ctx.errors.front().text());
        }
}

} // namespace
} // namespace gb::test
