#include "purchasing/invoices/EventosNFe.h"

#include "core/U_TORKA.h"
#include "edoc/frame/U_ControleTipoDocumento.h"
#include "finance/file_layouts/SafeFiles.h"
#include "finance/payables/children/ConsultaSql.h"
#include "platform/db/Query.h"
#include "platform/db/Segredos.h"
#include "platform/values/Exceptions.h"

#include <QDir>
#include <atomic>
#include <QFile>
#include <QUrl>
#include <QXmlStreamReader>

namespace torka::purchasing {

using payables::ExecutaSql;
using payables::ExisteSql;

namespace {

FabricaConsultaServidorEdoc& FabricaServidor()
{
    static FabricaConsultaServidorEdoc fabrica;
    return fabrica;
}

FabricaComponenteNFe& FabricaComponente()
{
    static FabricaComponenteNFe fabrica;
    return fabrica;
}

class ComponenteGravado : public ComponenteNFe {
public:
    explicit ComponenteGravado(QString pasta) : pasta_(std::move(pasta)) {}
    QString ConsultarNF(const QString& chave) override
    {
        QString digitos;
        for (QChar c : chave)
            if (c.isDigit())
                digitos += c;
        QFile f(QDir(pasta_).filePath(digitos + QStringLiteral(".xml")));
        if (digitos.isEmpty() || !f.open(QIODevice::ReadOnly))
            return QStringLiteral("<retConsSitNFe/>");
        return QString::fromUtf8(f.readAll());
    }

private:
    QString pasta_;
};

// "yyyy-mm-dd..." as that day; anything else raises the conversion error.
DateTime DiaDoTexto(const QString& texto)
{
    const QDate dia = QDate::fromString(texto.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!dia.isValid())
        throw EConvertError(QStringLiteral("'") + texto + QStringLiteral("' is not a valid date"));
    return DateTime::fromQDate(dia);
}

DateTime DataHoraDoTexto(const QString& texto)
{
    QDateTime quando = QDateTime::fromString(texto.left(19), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (!quando.isValid())
        return DiaDoTexto(texto);
    return DateTime::fromQDateTime(quando);
}

} // namespace

void InstalaConsultaServidorEdoc(FabricaConsultaServidorEdoc fabrica) { FabricaServidor() = std::move(fabrica); }

std::unique_ptr<ConsultaServidorEdoc> CriaConsultaServidorEdoc()
{
    return FabricaServidor() ? FabricaServidor()() : nullptr;
}

void InstalaComponenteNFe(FabricaComponenteNFe fabrica) { FabricaComponente() = std::move(fabrica); }

std::unique_ptr<ComponenteNFe> CriaComponenteNFe(int empresa)
{
    return FabricaComponente() ? FabricaComponente()(empresa) : nullptr;
}

std::unique_ptr<ComponenteNFe> ComponenteNFeGravado(const QString& pasta) { return std::make_unique<ComponenteGravado>(pasta); }

QString ParametrosServidorEdoc::ServerURL() const
{
    const QString base = host.trimmed().startsWith(QLatin1String("http")) ? host.trimmed() : QStringLiteral("http://") + host.trimmed();
    return base + QLatin1Char(':') + QString::number(porta);
}

QString ParametrosServidorEdoc::Cookie() const
{
    return QStringLiteral("ManagerAPIWeb=cnpj=") + cnpj + QStringLiteral("&grupo=") + grupo + QStringLiteral("&usuario=") + usuario +
           QStringLiteral("&senha=") + senha + QLatin1Char(';');
}

std::optional<QString> ParametrosServidorEdoc::Falta() const
{
    if (host.trimmed().isEmpty()) return QStringLiteral("Atenção! Host não configurado!");
    if (porta == 0) return QStringLiteral("Atenção! Porta não configurada!");
    if (grupo.trimmed().isEmpty()) return QStringLiteral("Atenção! Grupo não configurado!");
    if (usuario.trimmed().isEmpty()) return QStringLiteral("Atenção! Usuario não configurado!");
    if (senha.isEmpty()) return QStringLiteral("Atenção! Senha não configurada!");
    if (delimitador.isEmpty()) return QStringLiteral("Atenção! Delimitador não configurado!");
    return std::nullopt;
}

ParametrosServidorEdoc LeParametrosServidor(int empresa)
{
    ParametrosServidorEdoc p;
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "SELECT P.XML_USUARIO, LOWER(P.XML_HOST), P.XML_PORTA, P.XML_GRUPO, P.CODIGO_EMPRESA, P.EDOC_DELIMITADOR, "
        "TORKA.SO_NUMERO(E.CGC) FROM TORKA_NFE.PARAMETROS P JOIN TORKA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA "
        "WHERE P.CODIGO_EMPRESA = :EMPRESA"));
    q.ParamByName(QStringLiteral("EMPRESA")).SetAsInteger(empresa != 0 ? empresa : RetornaEmpresa().AsInteger());
    q.Open();
    if (q.Eof())
        return p;
    p.usuario = q.Fields(0).AsString();
    p.host = q.Fields(1).AsString();
    p.porta = q.Fields(2).AsInteger();
    p.grupo = q.Fields(3).AsString();
    p.senha = db::LeSegredo(QStringLiteral("TORKA_NFE.PARAMETROS"), QStringLiteral("XML_SENHA"), q.Fields(4).AsFloat());
    p.delimitador = q.Fields(5).AsString();
    p.cnpj = q.Fields(6).AsString();
    return p;
}

QString MensageiroEdoc(int empresa)
{
    QString mensageiro;
    edoc::CarregaConfiguracaoEdoc(empresa, mensageiro);
    return mensageiro;
}

QString UrlConsultaEventos(const ParametrosServidorEdoc& p, const QString& chaveAcesso)
{
    return p.ServerURL() +
           QStringLiteral("/ManagerAPIWeb/nfe/consulta?Campos=handle,datahoraevento,tipo,protocolo,situacao,motivo,"
                          "xmldestinatario&Visao=TspdVWEventos&Filtro=chavenota=") +
           QString::fromLatin1(QUrl::toPercentEncoding(chaveAcesso));
}

QStringList DivideLinha(const QString& linha, QChar delimitador)
{
    QStringList pecas;
    QString atual;
    QChar aspas;
    for (QChar c : linha) {
        if (!aspas.isNull()) {
            if (c == aspas)
                aspas = QChar();
            atual += c;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            aspas = c;
            atual += c;
        } else if (c == delimitador) {
            if (!atual.isEmpty())
                pecas << atual;
            atual.clear();
        } else {
            atual += c;
        }
    }
    if (!atual.isEmpty())
        pecas << atual;
    return pecas;
}

std::vector<EventoNFe> LeRespostaServidor(const QString& resposta, QChar delimitador)
{
    std::vector<EventoNFe> eventos;
    const QStringList linhas = resposta.split(QLatin1Char('\n'));
    for (int i = 0; i < linhas.size(); i += 2) {
        QString linha = linhas[i];
        if (linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
        if (linha.trimmed().isEmpty())
            continue;
        const QStringList p = DivideLinha(linha, delimitador);
        const auto peca = [&p](int n) { return n < p.size() ? p[n] : QString(); };
        EventoNFe e;
        bool ok = false;
        e.handle = peca(0).trimmed().toDouble(&ok);
        if (!ok)
            throw EConvertError(QStringLiteral("'") + peca(0) + QStringLiteral("' is not a valid number"));
        e.dataHora = DiaDoTexto(peca(1));
        e.tipo = peca(2);
        e.protocolo = peca(3);
        e.situacao = peca(4);
        e.motivo = peca(5);
        e.xml = peca(6).remove(QStringLiteral("<![CDATA[")).remove(QStringLiteral("]]>"));
        eventos.push_back(e);
    }
    return eventos;
}

std::vector<EventoNFe> LeRetornoProcessamentoEvento(const QString& xml)
{
    // Each processed event: its request (evento, with the type's description descEvento) and
    // the authority's answer (retEvento: tpEvento, xEvento, nProt, cStat, xMotivo, dhRegEvento).
    std::vector<EventoNFe> eventos;
    QXmlStreamReader r(xml);
    std::optional<EventoNFe> atual;
    QString descricao, codigo;
    while (!r.atEnd()) {
        r.readNext();
        const QStringView nome = r.name();
        if (r.isStartElement()) {
            if (nome == u"retEvento" || nome == u"retEventoCTe") {
                atual = EventoNFe{};
                codigo.clear();
            } else if (!atual && nome == u"descEvento") {
                descricao = r.readElementText();
            } else if (atual) {
                if (nome == u"tpEvento") codigo = r.readElementText();
                else if (nome == u"xEvento") atual->tipo = r.readElementText();
                else if (nome == u"nProt") atual->protocolo = r.readElementText();
                else if (nome == u"cStat") atual->situacao = r.readElementText();
                else if (nome == u"xMotivo") atual->motivo = r.readElementText();
                else if (nome == u"dhRegEvento") atual->dataHora = DataHoraDoTexto(r.readElementText());
            }
        } else if (r.isEndElement() && (nome == u"retEvento" || nome == u"retEventoCTe") && atual) {
            if (atual->situacao == QLatin1String("656"))
                throw Exception(QStringLiteral("656 - Consumo Indevido"));
            if (atual->tipo.isEmpty())
                atual->tipo = !descricao.isEmpty() ? descricao : codigo;
            eventos.push_back(*atual);
            atual.reset();
            descricao.clear();
        }
    }
    return eventos;
}

namespace {

void InsereEvento(double idNotaFiscal, const EventoNFe& e, const Variant& handle, const QString& xml)
{
    ExecutaSql(QStringLiteral("INSERT INTO TORKA_NFE.NOTA_FISCAL_EVENTOS (ID_NOTA_FISCAL_EVENTOS, ID_NOTA_FISCAL, HANDLE_EDOC, "
                              "DATA_HORA, TIPO, PROTOCOLO, SITUACAO, MOTIVO, XML) VALUES (:ID, :NOTA, :HANDLE, :DATA_HORA, :TIPO, "
                              ":PROTOCOLO, :SITUACAO, :MOTIVO, :XML)"),
               {{"ID", ProximoSequencial(QStringLiteral("TORKA_NFE.SQ_NOTA_FISCAL_EVENTOS"))},
                {"NOTA", idNotaFiscal},
                {"HANDLE", handle},
                {"DATA_HORA", e.dataHora},
                {"TIPO", e.tipo},
                {"PROTOCOLO", e.protocolo},
                {"SITUACAO", e.situacao},
                {"MOTIVO", e.motivo},
                {"XML", xml}});
}

} // namespace

int GravaEventosServidor(double idNotaFiscal, const std::vector<EventoNFe>& eventos)
{
    int inseridos = 0;
    for (const EventoNFe& e : eventos) {
        if (ExisteSql(QStringLiteral("SELECT 1 FROM TORKA_NFE.NOTA_FISCAL_EVENTOS WHERE ID_NOTA_FISCAL = :NOTA AND HANDLE_EDOC = :HANDLE"),
                      {{"NOTA", idNotaFiscal}, {"HANDLE", e.handle}}))
            continue;
        InsereEvento(idNotaFiscal, e, e.handle, e.xml);
        ++inseridos;
    }
    return inseridos;
}

int GravaEventosComponente(double idNotaFiscal, const std::vector<EventoNFe>& eventos, const QString& respostaXml)
{
    int inseridos = 0;
    for (const EventoNFe& e : eventos) {
        if (ExisteSql(QStringLiteral("SELECT 1 FROM TORKA_NFE.NOTA_FISCAL_EVENTOS WHERE ID_NOTA_FISCAL = :NOTA AND PROTOCOLO = :PROTOCOLO"),
                      {{"NOTA", idNotaFiscal}, {"PROTOCOLO", e.protocolo}}))
            continue;
        InsereEvento(idNotaFiscal, e, Variant(), respostaXml);
        ++inseridos;
    }
    return inseridos;
}

QString NomeArquivoEvento(const QString& chaveAcesso, const QString& tipo, double idEvento)
{
    QString chave;
    for (QChar c : chaveAcesso)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            chave += c;
    QString t;
    for (QChar c : tipo)
        t += c.isLetterOrNumber() || c == QLatin1Char('-') ? c : QLatin1Char('_');
    return chave + QLatin1Char('_') + t + QLatin1Char('_') + QString::number(static_cast<long long>(idEvento)) + QStringLiteral(".xml");
}

bool SalvaXmlEvento(const QString& pasta, const QString& nome, const QString& xml)
{
    const QString final = QDir(pasta).filePath(nome);
    if (QFile::exists(final))
        return false;
    // One temporary name per writer, also for two writers of one process.
    static std::atomic<unsigned> sequencia{0};
    const QString temporario = layouts::temporaryFileFor(pasta, nome + QLatin1Char('.') + QString::number(++sequencia));
    QFile f(temporario);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo ") + final + QStringLiteral(": ") + f.errorString());
    f.write(xml.toUtf8());
    layouts::syncFile(f);
    f.close();
    if (!layouts::publishWithoutReplacing(temporario, final)) {
        QFile::remove(temporario);
        return false;
    }
    return true;
}

} // namespace torka::purchasing
