#include "platform/base/answering_call.h"

#include <QCoreApplication>
#include <QThread>
#include <QVariant>

namespace tessaly {
namespace {

// A static variable would exist once in each module; the application object exists once.
constexpr char kDepthProperty[] = "tessaly.answeringCallDepth";
constexpr char kRefusedProperty[] = "tessaly.answeringCallRefused";

bool OnMainThread()
{
    return qApp && qApp->thread() == QThread::currentThread();
}

int Depth()
{
    return qApp->property(kDepthProperty).toInt();
}

bool Refused()
{
    return qApp->property(kRefusedProperty).toBool();
}

} // namespace

AnsweringCall::AnsweringCall() : m_outerRefused(Refused())
{
    qApp->setProperty(kDepthProperty, Depth() + 1);
    qApp->setProperty(kRefusedProperty, false);
}

AnsweringCall::~AnsweringCall()
{
    qApp->setProperty(kDepthProperty, Depth() - 1);
    qApp->setProperty(kRefusedProperty, m_outerRefused);
}

bool AnsweringCall::IsActive()
{
    return OnMainThread() && Depth() > 0;
}

void AnsweringCall::RefuseAsBusy()
{
    if (IsActive())
        qApp->setProperty(kRefusedProperty, true);
}

bool AnsweringCall::IsRefused()
{
    return IsActive() && Refused();
}

Result AnsweringCall::Answer(Result result)
{
    return Failed(result) && IsRefused() ? E_ALBUM_BUSY : result;
}

} // namespace tessaly
