// Precompiled header of the test programs: the shared one, GoogleTest and the
// file helpers that most tests use.
#pragma once
#include "pch.h"
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
