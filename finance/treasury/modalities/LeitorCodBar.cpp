/*
 * Connects a serial bar-code reader to the modality screen. AbreConexao reads the workstation's
 * row, lays it over the port's current settings and opens the port; from then on each received
 * packet is decoded, trimmed and emitted as CodigoLido. EntradaDoPacote is a separate lookup that
 * names the entry for a bank, layout and modality and touches neither port nor database.
 */
#include "finance/treasury/modalities/LeitorCodBar.h"

#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/values/Exceptions.h"

namespace torka::modalidades {

using devices::FlowControl;
using devices::Parity;
using devices::StopBits;

devices::SerialSettings AplicaParametros(devices::SerialSettings s, const ParametrosLeitor& p)
{
    s.Port = p.porta;
    // A rate outside the list leaves the one already in s: with 9600 set, a row asking for 115200
    // still gives 9600.
    for (int taxa : {2400, 4800, 9600, 14400, 19200, 38400})
        if (p.bitsSegundo == taxa)
            s.BaudRate = taxa;
    if (p.bitsDados >= 5 && p.bitsDados <= 8)
        s.DataBits = p.bitsDados;
    // Exact comparison of doubles works here because 1 and 1.5 have exact binary forms. A value
    // such as 0 falls through to two stop bits.
    s.Stop = p.bitsParada == 1 ? StopBits::One : p.bitsParada == 1.5 ? StopBits::OneAndHalf : StopBits::Two;
    const QString paridade = p.paridade.trimmed();
    // The accented name needs QStringLiteral, since QLatin1String would read its UTF-8 bytes as
    // separate characters. An empty or unknown text ends as Space, whereas an unknown flow control
    // below changes nothing.
    s.ParityBits = paridade == QLatin1String("Nenhum") ? Parity::None
                   : paridade == QLatin1String("Par")   ? Parity::Even
                   : paridade == QStringLiteral("Ímpar") ? Parity::Odd
                   : paridade == QLatin1String("Marca") ? Parity::Mark
                                                        : Parity::Space;
    const QString fluxo = p.controleFluxo.trimmed();
    if (fluxo == QLatin1String("Nenhum"))
        s.Flow = FlowControl::None;
    else if (fluxo == QLatin1String("Hardware"))
        s.Flow = FlowControl::Hardware;
    else if (fluxo == QLatin1String("Software"))
        s.Flow = FlowControl::Software;
    return s;
}

std::optional<ParametrosLeitor> LeParametrosLeitor(int empresa, const QString& estacao)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT PORTA_LEITOR, BITS_SEGUNDOS_LEITOR, BITS_DADOS_LEITOR, "
                                   "BITS_PARADA_LEITOR, PARIDADE_LEITOR, CONTROLE_FLUXO_LEITOR FROM TORKA_PCP.PARAMETRO_BALANCA "
                                   "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND ESTACAO = :ESTACAO"));
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(empresa);
    // Only the parameter is upper-cased, not the column, so a station stored in lower case is not
    // matched under a case-sensitive comparison.
    q.ParamByName(QStringLiteral("ESTACAO")).SetAsString(estacao.toUpper());
    q.Open();
    if (q.Eof())
        return std::nullopt;
    ParametrosLeitor p;
    p.porta = q.Fields(0).AsString();
    p.bitsSegundo = q.Fields(1).AsInteger();
    p.bitsDados = q.Fields(2).AsInteger();
    // A null column counts as one stop bit, the default of the struct, instead of reaching the
    // two-stop-bit fallback.
    p.bitsParada = q.Fields(3).IsNull() ? 1 : q.Fields(3).AsFloat();
    p.paridade = q.Fields(4).AsString();
    p.controleFluxo = q.Fields(5).AsString();
    return p;
}

QString EntradaDoPacote(int banco, const QString& leiaute, const QString& modalidade)
{
    const bool cnab240 = leiaute.trimmed() == QLatin1String("CNAB 240");
    const bool tributo = modalidade.trimmed() == QLatin1String("11");
    switch (banco) {
    case 1: return QStringLiteral("edtCodBarBB");
    case 341: return QStringLiteral("edtCodBarItau");
    case 356: return QStringLiteral("edtCodBarReal");
    case 399: return QStringLiteral("edtCodBarHSBC");
    case 409: return QStringLiteral("edtCodBarUnb");
    case 422: return QStringLiteral("edtSafraCodBarraTT");
    case 745: return QStringLiteral("edtCodBarCtb");
    case 33: return tributo ? QStringLiteral("EdtCodBarraSantanderCtaTriComCodigoBarra") : QStringLiteral("edtCodBarSantander");
    case 41: return tributo ? QStringLiteral("EdtCodBarraBanrisulCtaTriComCodigoBarra") : QStringLiteral("edtBanrisulCodBarraTT");
    case 637: return tributo ? QStringLiteral("EdtCodBarraSofisaCtaTriComCodigoBarra") : QStringLiteral("edtSofisaCodBarraTT");
    case 756: return tributo ? QStringLiteral("EdtCodBarraSicoobCtaTriComCodigoBarra") : QStringLiteral("EdtCodBarraSicoob");
    case 237:
        // For this bank the layout is decided before the modality: without CNAB 240 even modality
        // 11 goes to the common entry.
        if (!cnab240)
            return QStringLiteral("ed_Codigo_Barra");
        return tributo ? QStringLiteral("EdtCodBarraBradescoCtaTriComCodigoBarra") : QStringLiteral("edtCodBarBradesco");
    default: return QString();
    }
}

LeitorCodBar::LeitorCodBar(QObject* parent) : QObject(parent)
{
    // A starting port only; AplicaParametros replaces it with the row's port on connection.
    ComPortLeitor.Settings.Port = QStringLiteral("COM2");
    // With no start mark, a packet is whatever arrives up to the CR LF.
    ComPortLeitor.Packet.Start.clear();
    ComPortLeitor.Packet.Stop = QByteArrayLiteral("\r\n");
    ui::ConnectHandler(&ComPortLeitor, &devices::SerialPort::PacketReceived, this,
                       [this](const QByteArray& pacote) { emit CodigoLido(QString::fromLatin1(pacote).trimmed()); });
}

bool LeitorCodBar::AbreConexao(int empresa, const QString& estacao)
{
    std::optional<ParametrosLeitor> p;
    try {
        p = LeParametrosLeitor(empresa, estacao);
    } catch (const Exception&) {
        // A failed read returns before the port is touched, so a connection that was open stays
        // open.
        return false;
    }
    return AbreConexao(p);
}

bool LeitorCodBar::AbreConexao(const std::optional<ParametrosLeitor>& parametros)
{
    // The port is closed before its settings change, and also when there is no row, so the
    // previous connection does not outlive its parameters.
    if (ComPortLeitor.Connected())
        ComPortLeitor.Close();
    if (!parametros)
        return true;
    try {
        // The current settings are the base, so a value the row does not give validly carries over
        // from the previous connection.
        ComPortLeitor.Settings = AplicaParametros(ComPortLeitor.Settings, *parametros);
        ComPortLeitor.Open();
    } catch (const Exception&) {
        return false;
    }
    return true;
}

} // namespace torka::modalidades

#include "moc_LeitorCodBar.cpp"
