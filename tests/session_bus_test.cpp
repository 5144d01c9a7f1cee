// The screen reader's bridge reaches the reader over the session bus: where
// one exists it must be used, and only where none exists is D-Bus kept from
// starting one.
#include "program/sessionBus.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

TEST(SessionBus, IsUsedWhereOneExists)
{
    QTemporaryDir withSocket, withFile, empty;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = QFile::encodeName(withSocket.filePath(QStringLiteral("bus")));
    std::strncpy(address.sun_path, socketPath.constData(), sizeof(address.sun_path) - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    QFile file(withFile.filePath(QStringLiteral("bus")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));

    const auto dir = [](const QTemporaryDir& d) { return QFile::encodeName(d.path()); };
    EXPECT_TRUE(program::sessionBusExists("unix:path=/run/user/1000/bus", {}));
    EXPECT_TRUE(program::sessionBusExists({}, dir(withSocket)));
    EXPECT_FALSE(program::sessionBusExists({}, dir(withFile))); // not a socket: D-Bus would not use it
    EXPECT_FALSE(program::sessionBusExists({}, dir(empty)));
    EXPECT_FALSE(program::sessionBusExists({}, {}));
    ::close(fd);
}

} // namespace
