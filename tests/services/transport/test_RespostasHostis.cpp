// Replies a faulty or hostile transport service may send, through the client
// against the loopback server: each gives its error (or, where it is only
// large, its objects) with the memory of the process bounded by the reply's
// size. Each call runs in a process of its own, so that its peak is its own.
#include "services/transport/ServicoTransporteTeste.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

using namespace torka;
using namespace torka::net::soap;
using namespace torka::test::transporte;
using torka::test::ServidorHttpTeste;

namespace {

constexpr char kNsCargaWeb[] = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga";

// A line of /proc/self/status ("VmRSS:", "VmHWM:"), in bytes.
qint64 Status(const char* field)
{
    std::ifstream status("/proc/self/status");
    const std::string prefix(field);
    for (std::string line; std::getline(status, line);)
        if (line.rfind(prefix, 0) == 0)
            return std::stoll(line.substr(prefix.size())) * 1024;
    return -1;
}

struct Resultado {
    std::string outcome;  // "read N" (the items of the result) or the error's message
    qint64 growth = -1;   // how much the peak resident set grew during the call
};

// Calls the operation in a child process against a server answering `reply`. The
// child has called once before, so that what the first call of a process loads
// (the HTTP library, its TLS) is not counted.
Resultado ChamaNumProcesso(std::string_view operation, const QByteArray& reply)
{
    ServidorHttpTeste server(Responde(200, reply));
    ServidorHttpTeste small(Responde(200, RespostaDe(operation, {})));
    int channel[2];
    if (pipe(channel) != 0)
        return {"no pipe"};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        std::string outcome;
        try {
            const SoapClient first = ClienteDe("ICargas", small);
            first.Call(*first.Parameters(operation));
        } catch (const Exception& e) {
            outcome = "the first call failed: " + e.Message().toStdString() + "; ";
        }
        std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts from here
        const qint64 before = Status("VmRSS:");
        try {
            const SoapClient client = ClienteDe("ICargas", server);
            const auto answer = client.Call(*client.Parameters(operation));
            const SoapObject* result = answer->Object(std::string(operation) + "Result");
            outcome += "read " + std::to_string(result ? result->Objects("Objeto").size() : 0);
        } catch (const Exception& e) {
            outcome += e.Message().toStdString();
        } catch (...) {
            outcome += "an exception that is no error of the call";
        }
        const std::string line = std::to_string(Status("VmHWM:") - before) + " " + outcome;
        const ssize_t written = write(channel[1], line.data(), line.size());
        (void)written;
        _exit(0);
    }
    close(channel[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {"the child ended with status " + std::to_string(status)};
    const std::size_t space = text.find(' ');
    if (space == std::string::npos)
        return {"nothing came from the child: " + text};
    return {text.substr(space + 1), std::stoll(text.substr(0, space))};
}

// A reply of BuscarCarga whose result's list holds `items`.
QByteArray BuscarCarga(const QByteArray& objectAttributes, const QByteArray& items)
{
    return RespostaDe("BuscarCarga",
                      "<BuscarCargaResult xmlns:a='http://schemas.datacontract.org/2004/07/ZAZ.WebService' "
                      "xmlns:i='http://www.w3.org/2001/XMLSchema-instance'><a:CodigoMensagem>0</a:CodigoMensagem>"
                      "<a:Objeto xmlns:b='" + QByteArray(kNsCargaWeb) + "'" + objectAttributes + ">" + items +
                      "</a:Objeto><a:Status>true</a:Status></BuscarCargaResult>");
}

QByteArray EmptyItems(int n)
{
    QByteArray out;
    out.reserve(n * 20);
    for (int i = 0; i < n; ++i)
        out += "<b:CargaIntegracao/>";
    return out;
}

} // namespace

TEST(RespostasHostis, EachGivesItsErrorOrItsObjectsWithinTenTimesItsSize)
{
    // One element binding 250,000 prefixes over 380,000 elements that use one bound before them.
    QByteArray prefixes;
    for (int i = 0; i < 250000; ++i)
        prefixes += " xmlns:p" + QByteArray::number(i) + "='urn:p" + QByteArray::number(i) + "'";
    QByteArray prefixed;
    for (int i = 0; i < 380000; ++i)
        prefixed += "<p7:Protocolo/>";
    // After 40,000 empty items, one that is a reference (which a literal reply cannot hold).
    const QByteArray reference = BuscarCarga({}, EmptyItems(40000) + "<b:CargaIntegracao href='#c'/>");
    // A megabyte of another operation's reply.
    QByteArray other = RespostaDe("BuscarCargaPorTransportador",
                                  "<BuscarCargaPorTransportadorResult>" + EmptyItems(50000) + "</BuscarCargaPorTransportadorResult>");
    other.replace("BuscarCargaPorTransportador", "OutraOperacao");

    struct Caso {
        const char* name;
        std::string_view operation;
        QByteArray reply;
        std::string outcome;  // what the call gives: "read N", or the end of the error's message
    } casos[] = {
        // A megabyte of empty items of the widest class: read, each item taking the room of an empty one.
        {"50,000 empty items", "BuscarCarga", BuscarCarga({}, EmptyItems(50000)), "read 50000"},
        {"300,000 empty items", "BuscarCarga", BuscarCarga({}, EmptyItems(300000)),
         "/Servicos/ICargas.svc não pôde ser lida: tem mais de 100000 objetos."},
        {"250,000 prefixes", "BuscarCarga", BuscarCarga(prefixes, prefixed),
         "/Servicos/ICargas.svc não pôde ser lida: mais de 1000 prefixos declarados ao mesmo tempo."},
        {"another operation's reply", "BuscarCargaPorTransportador", other,
         "/Servicos/ICargas.svc não pôde ser lida: o corpo traz {http://tempuri.org/}OutraOperacaoResponse, "
         "não BuscarCargaPorTransportadorResponse (a resposta de BuscarCargaPorTransportador)."},
        {"a reference", "BuscarCarga", reference,
         "/Servicos/ICargas.svc não pôde ser lida: o elemento CargaIntegracao é uma referência (href)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        ASSERT_LE(c.reply.size(), ReadLimits{}.maxBytes);  // every one within the size a reply may have
        const Resultado r = ChamaNumProcesso(c.operation, c.reply);
        if (c.outcome.starts_with("read"))
            EXPECT_EQ(r.outcome, c.outcome);
        else
            EXPECT_NE(r.outcome.find(c.outcome), std::string::npos) << r.outcome;
        ASSERT_GE(r.growth, 0) << r.outcome;
        // The reply is the least the call must hold; ten times it is the most.
        RecordProperty(std::string(c.name) + " peak growth per reply byte", std::to_string(double(r.growth) / double(c.reply.size())));
        EXPECT_LT(r.growth, 10 * c.reply.size()) << r.growth / 1024 << " KiB for a reply of " << c.reply.size() / 1024 << " KiB";
    }
}
