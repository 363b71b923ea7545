#pragma once

#include <QHash>

namespace kavenda {

// What a plot makes for its redraws (text layouts, ellipse stamps), kept
// while every redraw draws it again: endRedraw() forgets what was not drawn
// since the redraw before, so things that change with the data (a value in
// a legend, a mark on a curve) do not pile up.
template <class Key, class Value>
class RedrawCache {
public:
    // The value kept for the key, made by `make()` when neither this redraw
    // nor the one before drew it.
    template <class Make>
    const Value& get(const Key& key, Make make)
    {
        if (const auto found = drawn_.constFind(key); found != drawn_.cend())
            return *found;
        if (const auto found = earlier_.constFind(key); found != earlier_.cend())
            return *drawn_.insert(key, *found);
        return *drawn_.insert(key, make());
    }
    void endRedraw()
    {
        earlier_ = std::move(drawn_);
        drawn_.clear();
    }
    void clear()
    {
        drawn_.clear();
        earlier_.clear();
    }

private:
    QHash<Key, Value> drawn_;
    QHash<Key, Value> earlier_;
};

}  // namespace kavenda
