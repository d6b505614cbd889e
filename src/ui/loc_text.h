#pragma once

#include <string>

#include "engine/ui/text.h"

namespace decant {

// A label that shows a term's translation and follows the language: it reads the term again
// whenever the language has changed since it last did (a cheap check while nothing changes).
class LocText : public engine::Text {
public:
    LocText(std::string name, std::string term);

    const std::string& term() const { return m_term; }
    void SetTerm(std::string term);

    void OnEnable() override;
    void Update() override;

private:
    void Refresh();

    std::string m_term;
    int m_revision = -1;
};

}  // namespace decant
