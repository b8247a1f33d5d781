/*
 * Two resource type ids are looked up by name once and kept in file-local integers for the getters
 * to return; with no resource type service both become -1.
 */
#include "GameLogic/Objects/Base/GunResourceIds.h"

#include "GameLogic/Objects/Base/ObjServices.h"

namespace ai {

namespace {

int g_gunResourceId = -1;
int g_specialWeaponResourceId = -1;

}  // namespace

void InitGunResourceIds()
{
    IResourceTypes* types = GetObjServices().resourceTypes;
    g_gunResourceId = types ? types->GetResourceId("GUN") : -1;
    g_specialWeaponResourceId = types ? types->GetResourceId("SPECIAL_WEAPON") : -1;
}

int GetGunResourceId()
{
    return g_gunResourceId;
}

int GetSpecialWeaponResourceId()
{
    return g_specialWeaponResourceId;
}

}  // namespace ai
