/*
 * Declares lowValue, so callers need not see its body.
 */
#pragma once

int lowValue();
