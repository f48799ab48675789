/*
 * Gives QML the visualizer styles as plain ints, turning each into a VizStyle before use. It holds
 * no state: the choice lives in the provider container attached to this object's QML engine.
 */
#include "viz_styles.h"

#include "core/config/user_preferences.h"
#include "core/config/viz_style.h"
#include "core/state/holder.h"
#include "core/state/provider_container.h"
#include "core/utils/uncaught_errors.h"

#include <QMetaEnum>

namespace lirafon {

int VizStyles::count() const
{
    return QMetaEnum::fromType<VizStyle>().keyCount();
}

QString VizStyles::label(int style) const
{
    return vizStyleLabel(vizStyleAt(style));
}

QString VizStyles::description(int style) const
{
    return vizStyleDescription(vizStyleAt(style));
}

int VizStyles::parse(const QVariant& name) const
{
    if (name.isNull() || !name.isValid())
        return int(parseVizStyle(std::nullopt));
    return int(parseVizStyle(name.toString()));
}

int VizStyles::stored() const
{
    // Without a container the answer is none, and choose() does nothing.
    ProviderContainer* container = attachedContainer(qmlEngine(this));
    return container ? int(container->read(vizStyleProvider)) : int(VizStyle::none);
}

void VizStyles::choose(int style) const
{
    // The store runs on detached, since choose() returns nothing to wait for.
    if (ProviderContainer* container = attachedContainer(qmlEngine(this)))
        detach(container->read(vizStyleProvider.notifier())->store(vizStyleAt(style)));
}

} // namespace lirafon
