/*
 * Keeps the chosen configuration number within the bound model's range and has the model rebuild
 * the selection when it changes. The render copy follows later, through the queue and
 * SyncRenderList.
 */
#include "Engine/skelModel/ModelConfiguration.h"

#include "Engine/ThreadChecks.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/skelModel/ConfigurationQueue.h"

#include <algorithm>

namespace tkx {

ModelConfiguration::~ModelConfiguration()
{
    // Taken out of the queue so that it keeps no pointer to a destroyed selector.
    if (IConfigurationQueue* queue = ConfigurationQueue())
        queue->RemoveConfiguration(this);
}

void ModelConfiguration::SetModel(AnimatedModel* model)
{
    AssertMainThread();
    if (model == m_Model)
        return;
    m_Model = model;
    if (model) {
        // A number set while unbound was kept unclamped, so it is limited here: 9 becomes 5 for a
        // model with 6 configurations.
        m_Number = std::min(m_Number, model->ConfigurationCount() - 1);
        model->ApplyConfiguration(*this);
        return;
    }
    m_MeshList.clear();
    m_Choices.clear();
    MarkChanged();
}

void ModelConfiguration::SetConfiguration(uint32_t number)
{
    if (!m_Model) {
        m_Number = number;
        return;
    }
    const uint32_t clamped = std::min(number, m_Model->ConfigurationCount() - 1);
    // Compared after clamping, so two different numbers beyond the range don't apply the last
    // configuration twice.
    if (clamped == m_Number)
        return;
    m_Number = clamped;
    m_Model->ApplyConfiguration(*this);
}

void ModelConfiguration::SyncRenderList()
{
    if (!m_Dirty)
        return;
    m_RenderMeshList = m_MeshList;
    m_Dirty = false;
}

const Vector<const ModelMesh*>& ModelConfiguration::GetMeshList() const
{
    AssertMainThread();
    return m_MeshList;
}

const Vector<const ModelMesh*>& ModelConfiguration::GetVisibleMeshes() const
{
    AssertRenderSide();
    return m_RenderMeshList;
}

const Vector<uint8_t>& ModelConfiguration::GetMeshMask() const
{
    AssertMainThread();
    return m_Choices;
}

void ModelConfiguration::MarkChanged()
{
    m_Dirty = true;
    if (IConfigurationQueue* queue = ConfigurationQueue())
        queue->QueueConfiguration(this);
}

}  // namespace tkx
