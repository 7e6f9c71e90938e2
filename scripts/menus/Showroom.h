#pragma once
// Showroom: every machine of the game on the showroom's stands, a page of them at a time,
// each with its name on a label of its own below the stand. The models are the machines'
// own prefabs reduced to what is drawn (no bodies, scripts or panels), so a machine changed
// in its prefab looks the same here, scaled to stand on its turntable.
#include "platform/reflect/TypeRegistry.h"

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace gb {

class Text;

class Showroom : public Component {
    GB_COMPONENT(Showroom, Component)
public:
    std::vector<std::string> machines;        // the machines' prefab names ("machines/Dumper")
    std::vector<std::string> names;           // what each is called, same order
    std::vector<Ref<Transform>> stands;       // a page's places; models spin with them
    std::vector<Ref<Text>> labels;            // one per stand
    Ref<Text> pageText;                       // "1 / 3"
    float fitSize = 4.2f;                     // metres a model may span on its stand

    void Start() override;
    void NextPage();
    void PreviousPage();
    int pageCount() const;
    int page() const { return page_; }

    // A prefab (or object) description with its prefab instances expanded, overrides on
    // meshes applied, and only meshes kept: nothing in it moves, collides or runs.
    static nlohmann::json VisualOnly(const nlohmann::json& object);

private:
    void showPage();
    int page_ = 0;
    std::vector<Ref<GameObject>> shown_;
};

} // namespace gb
