#pragma once
// Objects, components and ownership.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/SysUtils.h"

// An enumeration that a published property shows and a form file stores by name. The enumerators are
// stated once: they are the type, and in their order the names EnumNames gives for it.
//
//     PUBLISHED_ENUM(TFaderKind, std::uint8_t, fkHorizontal, fkVertical);
#define PUBLISHED_ENUM(Type, Base, ...)                                                                      \
    enum Type : Base { __VA_ARGS__ };                                                                        \
    inline const std::vector<std::string>& EnumNames(Type) {                                                 \
        static const std::vector<std::string> names = SplitNames(#__VA_ARGS__);                              \
        return names;                                                                                        \
    }                                                                                                        \
    static_assert(true)

class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* sender)>;

enum TShiftFlag : unsigned {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32,
    ssDouble = 64,
};
using TShiftState = unsigned;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };
using enum TMouseButton;

using TMouseEvent = std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TObject* sender, TShiftState shift, int x, int y)>;
using TKeyEvent = std::function<void(TObject* sender, unsigned short& key, TShiftState shift)>;

enum TComponentStateFlag : unsigned { csLoading = 1, csDesigning = 2, csDestroying = 4 };

// A component belongs to its owner, which frees it. Creating a component with an owner hands it over.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return FOwner; }
    const std::string& Name() const { return FName; }
    void SetName(const std::string& name) { FName = name; }
    int Tag() const { return FTag; }
    void SetTag(int tag) { FTag = tag; }

    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int index) const { return FComponents.at(index).get(); }
    TComponent* FindComponent(const std::string& name) const;

    // The names of the handlers bound to the component's published events, by event ("OnClick"), as a
    // form file names them. A handler assigned by the program alone has no name.
    std::string HandlerName(const std::string& event) const;
    void SetHandlerName(const std::string& event, const std::string& handler);

    unsigned ComponentState() const { return FComponentState; }
    // Marks the component as being loaded until EndLoading, which calls Loaded.
    void BeginLoading() { FComponentState |= csLoading; }
    void EndLoading();
    // Leaves the loading state without Loaded: a load that failed and was undone.
    void CancelLoading() { FComponentState &= ~csLoading; }

protected:
    // Called once the component's properties have all been set, still in the loading state, so that
    // what a component does first in its own Loaded runs as part of the loading. This inherited one
    // leaves the loading state; an override calls it when its own loading steps are done.
    virtual void Loaded() { FComponentState &= ~csLoading; }
    // Frees the owned components, newest first. Classes that keep resources the components use call it
    // from their own destructor.
    void DestroyComponents();

private:
    void RemoveComponent(TComponent* component);

    TComponent* FOwner = nullptr;
    std::string FName;
    int FTag = 0;
    unsigned FComponentState = 0;
    std::vector<std::unique_ptr<TComponent>> FComponents;
    std::map<std::string, std::string> FHandlerNames;
};
