/*
 * Hands this object's transform back to the PoolGlobal manager under id.
 */
#include "services/PoolGlobalComponent.h"

#include "services/PoolGlobalExtension.h"

void PoolGlobalComponent::ReturnPools() { PoolGlobalExtension::SetPool(id, transform()); }
