/*
 * Keeps the Loc revision its text was read at and reads the term again when that number differs,
 * both on enabling and on each update.
 */
#include "ui/loc_text.h"

#include "ui/loc.h"

namespace decant {

LocText::LocText(std::string name, std::string term)
    : engine::Text(std::move(name)), m_term(std::move(term)) {
    Refresh();
}

void LocText::SetTerm(std::string term) {
    // Refreshed at once, because a new term does not change the revision.
    m_term = std::move(term);
    Refresh();
}

void LocText::OnEnable() {
    engine::Text::OnEnable();
    if (m_revision != Loc::Revision())
        Refresh();
}

void LocText::Update() {
    if (m_revision != Loc::Revision())
        Refresh();
}

void LocText::Refresh() {
    m_revision = Loc::Revision();
    SetText(Loc::Term(m_term));
}

}  // namespace decant
