/*
 * Answers false at once and provides the one shared SmsRetriever.
 */
#include "sms_retriever.h"

namespace lirafon {

QCoro::Task<bool> SmsRetriever::start()
{
    co_return false;
}

SmsRetriever& SmsRetriever::instance()
{
    static SmsRetriever retriever;
    return retriever;
}

} // namespace lirafon
