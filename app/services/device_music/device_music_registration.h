// Makes the device-music holders reachable from QML; lists of rows are shown through HolderModel.
#pragma once

namespace lirafon {

void registerDeviceMusicHolders();

} // namespace lirafon
