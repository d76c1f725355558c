#pragma once

// Programming errors of the store; each is thrown as a pointer to a new object and never caught.
class TypeNotFoundException {};
class TypeAlreadyExistsException {};
class NotRelatedException {};
class AlreadyRelatedException {};
