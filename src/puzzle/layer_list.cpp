/*
 * Keeps the live layers packed from index 0 up to m_count, so work on the surface touches one
 * place while work on the bottom shifts the rest.
 */
#include "puzzle/layer_list.h"

#include "engine/log.h"

namespace decant {

bool LayerList::push_back(WaterLayer layer) {
    if (m_count >= kCapacity) {
        engine::Log::Error("LayerList: a bottle cannot hold more than 8 layers");
        return false;
    }
    m_layers[size_t(m_count++)] = layer;
    return true;
}

void LayerList::pop_back() {
    if (m_count > 0)
        --m_count;
}

bool LayerList::push_front(WaterLayer layer) {
    if (m_count >= kCapacity) {
        engine::Log::Error("LayerList: a bottle cannot hold more than 8 layers");
        return false;
    }
    // Runs from the top down so that each layer is copied before its place is overwritten.
    for (int i = m_count; i > 0; --i)
        m_layers[size_t(i)] = m_layers[size_t(i - 1)];
    m_layers[0] = layer;
    ++m_count;
    return true;
}

void LayerList::pop_front() {
    if (m_count == 0)
        return;
    for (int i = 1; i < m_count; ++i)
        m_layers[size_t(i - 1)] = m_layers[size_t(i)];
    --m_count;
}

bool LayerList::operator==(const LayerList& o) const {
    if (m_count != o.m_count)
        return false;
    // Compares live places only, since popping leaves old values behind in the array.
    for (int i = 0; i < m_count; ++i) {
        if (!(m_layers[size_t(i)] == o.m_layers[size_t(i)]))
            return false;
    }
    return true;
}

}  // namespace decant
