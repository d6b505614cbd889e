#pragma once

#include <array>
#include <cstddef>

#include "puzzle/water_layer.h"

namespace decant {

// A bottle's layers, element 0 on the bottom, stored inline: bottles are copied by the solver
// by the million and a frame of pours must not allocate. A bottle holds 4 units and every layer
// but one arriving layer holds more than half a unit, so 8 places are never all taken; a push
// beyond them is refused with a log line rather than writing past the end.
class LayerList {
public:
    static constexpr int kCapacity = 8;

    int size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    void clear() { m_count = 0; }

    WaterLayer& operator[](int i) { return m_layers[size_t(i)]; }
    const WaterLayer& operator[](int i) const { return m_layers[size_t(i)]; }
    WaterLayer& front() { return m_layers[0]; }
    const WaterLayer& front() const { return m_layers[0]; }
    WaterLayer& back() { return m_layers[size_t(m_count - 1)]; }
    const WaterLayer& back() const { return m_layers[size_t(m_count - 1)]; }

    const WaterLayer* begin() const { return m_layers.data(); }
    const WaterLayer* end() const { return m_layers.data() + m_count; }

    bool push_back(WaterLayer layer);
    void pop_back();
    bool push_front(WaterLayer layer);  // a new bottom layer
    void pop_front();                   // removes the bottom layer

    bool operator==(const LayerList& o) const;

private:
    std::array<WaterLayer, kCapacity> m_layers{};
    int m_count = 0;
};

}  // namespace decant
