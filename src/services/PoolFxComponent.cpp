/*
 * Hands this object's transform back to the PoolFx manager under id.
 */
#include "services/PoolFxComponent.h"

#include "services/PoolFxExtension.h"

void PoolFxComponent::ReturnPools() { PoolFxExtension::SetPool(id, transform()); }
