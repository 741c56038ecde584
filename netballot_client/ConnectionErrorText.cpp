/*
 * Builds the text for a failed connection attempt from an error code where one is known, a
 * description of the failure and advice on what to check. Both public functions reduce their case
 * to a Meaning and pass it to compose(), which keeps the wording in one shape.
 */
#include "netballot_client/ConnectionErrorText.h"

#include <QCoreApplication>

#include <cerrno>
#include <optional>

namespace kelvora {
namespace {

enum class Hint { Refused, Unreachable, TimedOut, Other };

struct Meaning {
    // Empty when the toolkit's error spans several system errors, so that no single number would
    // be right.
    std::optional<int> systemCode;
    Hint hint = Hint::Other;
};

// The socket engine words each system error it reports in its own text; several codes
// share one toolkit error, so the text tells them apart.
Meaning meaningOf(QAbstractSocket::SocketError error, const QString& socketText)
{
    const struct {
        const char* text;
        int code;
        Hint hint;
    } texts[] = {
        {"Connection refused", ECONNREFUSED, Hint::Refused},
        {"Host unreachable", EHOSTUNREACH, Hint::Unreachable},
        {"Network unreachable", ENETUNREACH, Hint::Unreachable},
        {"Connection timed out", ETIMEDOUT, Hint::TimedOut},
        {"Permission denied", EACCES, Hint::Other},
    };
    // Compared in translation and in plain English, since either may be reported. The match is
    // exact; other wording falls through to the switch. "Host unreachable" gives EHOSTUNREACH,
    // while a NetworkError with unknown text gives the same advice without a code.
    for (const auto& known : texts) {
        if (socketText == QCoreApplication::translate("QNativeSocketEngine", known.text) ||
            socketText == QLatin1String(known.text))
            return {known.code, known.hint};
    }
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return {ECONNREFUSED, Hint::Refused};
    case QAbstractSocket::SocketTimeoutError:
        return {ETIMEDOUT, Hint::TimedOut};
    case QAbstractSocket::HostNotFoundError:
    case QAbstractSocket::NetworkError:
        return {std::nullopt, Hint::Unreachable};
    default:
        return {std::nullopt, Hint::Other};
    }
}

QString hintText(Hint hint)
{
    switch (hint) {
    case Hint::Refused:
        return QStringLiteral("선생님 컴퓨터가 접속을 받지 않습니다.\n"
                              "선생님이 [시작하기]를 눌렀는지, 포트 번호가 맞는지 확인해 주세요.");
    case Hint::Unreachable:
        return QStringLiteral("선생님 컴퓨터에 닿을 수 없습니다.\n"
                              "IP 주소가 맞는지, 이 컴퓨터가 네트워크에 연결되어 있는지 확인해 주세요.");
    case Hint::TimedOut:
        return QStringLiteral("선생님 컴퓨터가 응답하지 않습니다.\n"
                              "IP 주소가 맞는지, 선생님 컴퓨터의 방화벽이 포트를 막고 있지 않은지 확인해 주세요.");
    case Hint::Other:
        break;
    }
    return QStringLiteral("선생님 컴퓨터에 접속하지 못했습니다.\nIP 주소와 포트 번호를 확인해 주세요.");
}

QString compose(const Meaning& meaning, const QString& what)
{
    const QString code = meaning.systemCode ? QStringLiteral("ErrorCode:%1 ").arg(*meaning.systemCode) : QString();
    // The two-argument arg() fills both places in one pass, so a "%1" inside the socket's text is
    // not replaced. Code 111 gives "ErrorCode:111 (...)"; without a code only the brackets remain.
    return QStringLiteral("접속 오류! - %1(%2)\n").arg(code, what) + hintText(meaning.hint);
}

} // namespace

QString ConnectionErrorText::of(QAbstractSocket::SocketError error, const QString& socketText)
{
    return compose(meaningOf(error, socketText), socketText);
}

// Skips meaningOf(), because the caller's own timer ended the attempt and there is no socket error
// to interpret.
QString ConnectionErrorText::timedOut(int seconds)
{
    return compose({ETIMEDOUT, Hint::TimedOut}, QStringLiteral("%1초 동안 응답이 없습니다").arg(seconds));
}

} // namespace kelvora
