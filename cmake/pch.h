// Precompiled header shared by all targets: only stable, widely used headers.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>
#include <QByteArray>
#include <QString>
#include <QStringList>
