#include "holder_model.h"

#include "record_list_model.h"

#include <QQmlInfo>

#include <utility>

namespace lirafon {

HolderModel::HolderModel(QObject* parent)
    : Holder(parent)
{
    connect(this, &Holder::stateChanged, this, &HolderModel::showList);
}

QAbstractItemModel* HolderModel::model() const
{
    return m_model;
}

void HolderModel::setRecordRoleOnly(bool only)
{
    if (m_recordRoleOnly == only)
        return;
    m_recordRoleOnly = only;
    // The model may be made already, by a provider given first; no view has read its roles yet.
    if (m_model && only)
        m_model->offerRecordRoleOnly();
    emit recordRoleOnlyChanged();
}

void HolderModel::showList()
{
    HolderLink* subscription = link();
    RecordListModelBase* shown = subscription ? subscription->listModel(m_model, this) : nullptr;
    if (subscription && !shown)
        qmlWarning(this) << provider() << " does not hold a list of records";
    if (shown == m_model)
        return;
    if (shown && m_recordRoleOnly)
        shown->offerRecordRoleOnly();
    // Views let go of the old model before it is deleted.
    auto* previous = std::exchange(m_model, shown);
    emit modelChanged();
    delete previous;
}

} // namespace lirafon
