#pragma once
// Common set-up of the network tests: short time-outs, a known web site for the user agent, no
// identity, and the hosts put back afterwards.

#include "QzREST.h"
#include "WebHosts.h"

#include <gtest/gtest.h>

class NetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedHosts = WebHosts();
        m_savedTimeouts = HttpTimeouts();
        TWebHosts hosts;
        hosts.WebSite = QStringLiteral("www.example.test");
        SetWebHosts(hosts);
        SetHttpTimeouts({2000, 1000, 1000});
        SetWebIdentity(QString());
    }
    void TearDown() override
    {
        SetWebHosts(m_savedHosts);
        SetHttpTimeouts(m_savedTimeouts);
        SetWebIdentity(QString());
    }

    static QString UserAgent() { return QStringLiteral("Mozilla/5.0 (compatible; Redid/2.1; +http://www.example.test/)"); }

private:
    TWebHosts m_savedHosts;
    THttpTimeouts m_savedTimeouts;
};
