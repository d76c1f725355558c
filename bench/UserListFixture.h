#pragma once

// The user list page's services from the chat client of tests/support, as the composition root
// hands them.

#include "store/DataSaver.h"
#include "support/ChatClient.h"
#include "views/users/UserListServices.h"
#include "widgets/SizeManager.h"

inline UserListServices UserListServicesOf(ChatClient& i_client) {
    UserListServices services;
    services.server = i_client.server();
    services.saver = dataSaver;
    services.actions = i_client.actions();
    services.events = i_client.events();
    services.sizes = sizeManager;
    return services;
}
