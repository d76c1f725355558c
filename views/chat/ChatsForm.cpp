#include "views/chat/ChatsForm.h"

ChatsForm* chatsForm = nullptr;
