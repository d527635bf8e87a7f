#pragma once
// Neither in the kit nor in a family.
