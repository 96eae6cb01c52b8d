// Precompiled for every component, test and benchmark: the Qt and standard
// headers nearly every file includes.
#pragma once

#ifdef __cplusplus
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>
#endif
