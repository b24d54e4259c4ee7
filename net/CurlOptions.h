#pragma once

#include <QString>

#include <curl/curl.h>

// Sets options of one libcurl handle in turn. After the first one libcurl refuses (an option it does not
// know, a value it does not take) the rest are left alone, and `problem` names that option, never its
// value, so that a password or a user name is never written anywhere.
class CurlOptions
{
public:
    explicit CurlOptions(CURL *handle)
        : curl(handle)
    {
    }

    template<typename Value> void operator()(CURLoption option, const char *name, Value value)
    {
        if (!problem.isEmpty())
            return;
        const CURLcode code = curl_easy_setopt(curl, option, value);
        if (code != CURLE_OK)
            problem = QStringLiteral("libcurl refused ") + QString::fromLatin1(name) + QStringLiteral(": ")
                      + QString::fromUtf8(curl_easy_strerror(code));
    }

    bool ok() const { return problem.isEmpty(); }

    QString problem;

private:
    CURL *curl;
};

// An option and its name, for CurlOptions.
#define CURL_OPTION(option) option, #option
