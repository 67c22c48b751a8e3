#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace Testing {

// A raw connection to the server, for requests that no well-behaved client would send. Every read
// and write gives up after a few seconds, so a test cannot hang on it.
class RawConnection final
{
public:
    // `receiveBuffer` shrinks what the system takes of an answer that is not read.
    explicit RawConnection(std::uint16_t port, int receiveBuffer = 0)
        : _socket(::socket(AF_INET, SOCK_STREAM, 0))
    {
        if (receiveBuffer > 0)
            ::setsockopt(_socket, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        timeval timeout{5, 0};
        ::setsockopt(_socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        ::setsockopt(_socket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        _connected = ::connect(_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawConnection() { ::close(_socket); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Connected() const { return _connected; }
    int Socket() const { return _socket; }

    bool Send(std::string_view bytes)
    {
        while (!bytes.empty())
        {
            ssize_t sent = ::send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0)
                return false;
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    }

    // Everything the server sends until it has sent a whole answer (headers and Content-Length
    // bytes), closes, or is silent for the timeout.
    std::string ReadAnswer()
    {
        std::string answer;
        char buffer[4096];
        while (!IsWholeAnswer(answer))
        {
            ssize_t read = ::recv(_socket, buffer, sizeof buffer, 0);
            if (read <= 0)
                break;
            answer.append(buffer, static_cast<std::size_t>(read));
        }
        return answer;
    }

    // Whether the bytes hold a whole answer: its headers and Content-Length bytes of body.
    static bool IsWholeAnswer(std::string_view answer)
    {
        std::size_t headersEnd = answer.find("\r\n\r\n");
        std::size_t length = answer.find("Content-Length: ");
        if (headersEnd == answer.npos || length == answer.npos)
            return false;
        return answer.size() - headersEnd - 4 >= std::stoul(std::string(answer.substr(length + 16, 12)));
    }

private:
    int _socket;
    bool _connected = false;
};

// The body of an answer that ReadAnswer read, after its headers.
inline std::string BodyOf(const std::string& answer)
{
    std::size_t headersEnd = answer.find("\r\n\r\n");
    return headersEnd == answer.npos ? std::string() : answer.substr(headersEnd + 4);
}

} // namespace Testing
