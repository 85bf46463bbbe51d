#include "edoc/frame/auxiliares/CadastroSefaz.h"

#include "core/U_CodificaURL.h"
#include "core/U_Rotinas.h"
#include "core/U_TORKA.h"
#include "edoc/frame/ComponentesKitEdoc.h"
#include "edoc/frame/U_ControleTipoDocumento.h"
#include "edoc/server/ClienteManager.h"
#include "platform/db/Query.h"
#include "platform/system/SeloSegredo.h"
#include "platform/values/Exceptions.h"

#include <QHash>
#include <QRegularExpression>

namespace torka::edoc {

namespace {

// The named references a registry reply carries: the markup ones and the Latin-1 letters.
const QHash<QString, QChar>& EntidadesNomeadas()
{
    static const QHash<QString, QChar> tabela = [] {
        QHash<QString, QChar> t{{QStringLiteral("amp"), u'&'},   {QStringLiteral("lt"), u'<'},
                                {QStringLiteral("gt"), u'>'},    {QStringLiteral("quot"), u'"'},
                                {QStringLiteral("apos"), u'\''}, {QStringLiteral("nbsp"), QChar(0xA0)},
                                {QStringLiteral("ordf"), QChar(0xAA)}, {QStringLiteral("ordm"), QChar(0xBA)},
                                {QStringLiteral("deg"), QChar(0xB0)}, {QStringLiteral("szlig"), QChar(0xDF)}};
        // Letters with a mark, upper and lower case: the entity is the letter and the mark's name.
        const struct {
            const char* marca;
            const char* letras;  // the base letters, in the order of `codigos`
            const char16_t* codigos;
        } kMarcas[] = {
            {"acute", "AEIOUYaeiouy", u"\u00C1\u00C9\u00CD\u00D3\u00DA\u00DD\u00E1\u00E9\u00ED\u00F3\u00FA\u00FD"},
            {"grave", "AEIOUaeiou", u"\u00C0\u00C8\u00CC\u00D2\u00D9\u00E0\u00E8\u00EC\u00F2\u00F9"},
            {"circ", "AEIOUaeiou", u"\u00C2\u00CA\u00CE\u00D4\u00DB\u00E2\u00EA\u00EE\u00F4\u00FB"},
            {"tilde", "ANOano", u"\u00C3\u00D1\u00D5\u00E3\u00F1\u00F5"},
            {"uml", "AEIOUaeiouy", u"\u00C4\u00CB\u00CF\u00D6\u00DC\u00E4\u00EB\u00EF\u00F6\u00FC\u00FF"},
            {"cedil", "Cc", u"\u00C7\u00E7"},
        };
        for (const auto& m : kMarcas)
            for (int i = 0; m.letras[i]; ++i)
                t.insert(QLatin1Char(m.letras[i]) + QLatin1String(m.marca), QChar(m.codigos[i]));
        return t;
    }();
    return tabela;
}

QString RemoveSemCaixa(QString texto, const QString& parte)
{
    return texto.remove(parte, Qt::CaseInsensitive);
}

// The server road's GET; the authentication headers only for the "M" mode.
QString ConsultaServidor(const ParametrosManager& p, const QString& mensageiro, const QString& cnpj, const QString& uf,
                         const net::Transport& transporte)
{
    net::HttpRequest r;
    r.headers = {{"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"}};
    r.timeoutMs = 12000;
    QString base;
    if (mensageiro == QLatin1String("M")) {
        // The checks of the server client (scheme, host, the password only where it may go).
        ClienteManager cliente(transporte);
        if (const auto falha = cliente.configurar(p))
            throw Exception(*falha);
        base = cliente.ServerURL();
        r.headers.append(qMakePair(QByteArray("encode"), QByteArray("true")));
        r.headers.append(qMakePair(QByteArray("cnpj"), p.cnpj.toUtf8()));
        r.headers.append(qMakePair(QByteArray("grupo"), p.grupo.AsString().toUtf8()));
        r.basicAuth = net::BasicAuth{p.usuario.AsString(), system::AbreSegredo(p.senha.AsString(), QStringLiteral("EDOC_SENHA"))};
    } else {
        const QString host = p.host.AsString().trimmed();
        base = (host.startsWith(QLatin1String("http"), Qt::CaseInsensitive) ? host : QStringLiteral("http://") + host) +
               QLatin1Char(':') + p.porta.AsString().trimmed();
    }
    r.url = base + QStringLiteral("/ManagerAPIWeb/nfe/conscad?grupo=") + CodificaURL(p.grupo.AsString()) +
            QStringLiteral("&cnpj=") + CodificaURL(p.cnpj) + QStringLiteral("&CNPJConsCad=") + CodificaURL(cnpj) +
            QStringLiteral("&UF=") + CodificaURL(uf);
    const net::HttpResponse resposta = transporte ? transporte(r) : net::Send(r);
    if (r.basicAuth)
        r.basicAuth->password.fill(QLatin1Char(' '));
    if (!resposta.IsSuccess())
        throw Exception(QStringLiteral("HTTP %1 do servidor e-Doc (%2).").arg(resposta.status).arg(net::AddressForLog(r.url)));
    return QString::fromUtf8(resposta.body);
}

QString ConsultaKit(int empresa, const QString& cnpj, const QString& uf)
{
    std::unique_ptr<edoc_kit::TspdNFe> nfe = CriaComponenteNFe(empresa);
    return nfe->ConsultarCadastro(cnpj, QStringLiteral("CNPJ"), uf);
}

QString LeCache(const QString& cnpj, const QString& uf)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("select xml from TORKA.CACHE_CADASTRO where cnpj = :pCNPJ and uf = :pUF and data >= (sysdate - 1)"));
    q.ParamByName(QStringLiteral("pCNPJ")).SetAsString(cnpj);
    q.ParamByName(QStringLiteral("pUF")).SetAsString(uf);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        const QString xml = q.Fields(0).AsString();
        if (!GetValueTag(QStringLiteral("cStat"), xml).isEmpty())
            return xml;
    }
    return QString();
}

void GravaCache(const QString& cnpj, const QString& uf, const QString& xml)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("BEGIN "
                                   "DELETE FROM TORKA.CACHE_CADASTRO WHERE data <= trunc(sysdate - 2); "
                                   "DELETE FROM TORKA.CACHE_CADASTRO WHERE cnpj = :pCNPJ AND uf = :pUF; "
                                   "INSERT INTO TORKA.CACHE_CADASTRO (cnpj, uf, xml) VALUES (:pCNPJ, :pUF, :pXML); "
                                   "END;"));
    q.ParamByName(QStringLiteral("pCNPJ")).SetAsString(cnpj);
    q.ParamByName(QStringLiteral("pUF")).SetAsString(uf);
    q.ParamByName(QStringLiteral("pXML")).SetAsString(xml);
    q.ExecSQL();
}

QString CidadePorCodigo(const QString& cMun, const QString& uf)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT descricao FROM TORKA_FIN.CIDADE WHERE codigo_municipio_ibge = :cMun AND uf = :UF"));
    q.ParamByName(QStringLiteral("cMun")).SetAsString(cMun);
    q.ParamByName(QStringLiteral("UF")).SetAsString(uf);
    q.Open();
    return q.Eof() ? QString() : q.Fields(0).AsString();
}

// The registration fields of one infCad block.
void LeInfCad(const QString& xml, TXMLCadastroSefaz& x)
{
    const QString inf = GetValueTag(QStringLiteral("infCad"), xml);
    auto tag = [&inf](const char* nome) { return GetValueTag(QLatin1String(nome), inf); };
    auto texto = [&tag](const char* nome) { return DecodificaEntidadesHtml(tag(nome)); };
    x.SituacaoCadastro = tag("cSit");
    x.Nome = texto("xNome");
    x.Fantasia = texto("xFant");
    x.CNPJ = tag("CNPJ");
    x.IE = tag("IE");
    x.Endereco = texto("xLgr");
    if (inf.contains(QLatin1String("<xCpl>")))
        x.Endereco += QStringLiteral(", ") + texto("xCpl");
    x.Numero = tag("nro");
    x.Bairro = texto("xBairro");
    x.UF = tag("UF");
    x.Cidade = inf.contains(QLatin1String("<xMun>")) ? texto("xMun") : QString();
    x.CEP = SomenteNumeros(tag("CEP"));
    x.RegimeApuracao = tag("xRegApur");
    x.CNAE = tag("CNAE");
    if ((x.Cidade.isEmpty() || x.Cidade == QLatin1String("-")) && inf.contains(QLatin1String("<cMun>")))
        x.Cidade = CidadePorCodigo(tag("cMun"), x.UF);
}

QString ComHifen(const QString& cep) { return cep.size() > 5 ? cep.left(5) + QLatin1Char('-') + cep.mid(5) : cep; }

void CopiaRegistro(const TXMLCadastroSefaz& de, TXMLCadastroSefaz& para)
{
    const QString xml = para.XML, situacao = para.SituacaoRetorno, motivo = para.MotivoRetorno;
    para = de;
    para.XML = xml;
    para.SituacaoRetorno = situacao;
    para.MotivoRetorno = motivo;
    para.CEP = ComHifen(de.CEP);
}

} // namespace

QString NomeDocumento(TTipoDocumentoConsulta tipo)
{
    switch (tipo) {
    case TTipoDocumentoConsulta::tdIE:
        return QStringLiteral("IE");
    case TTipoDocumentoConsulta::tdCPF:
        return QStringLiteral("CPF");
    case TTipoDocumentoConsulta::tdCNPJ:
        break;
    }
    return QStringLiteral("CNPJ");
}

QString GetValueTag(const QString& sTag, const QString& sXML)
{
    const QString abre = QLatin1Char('<') + sTag + QLatin1Char('>'), fecha = QStringLiteral("</") + sTag + QLatin1Char('>');
    const qsizetype inicio = sXML.indexOf(abre);
    const qsizetype fim = sXML.indexOf(fecha);
    if (inicio < 0 || fim < 0)
        return QString();
    const qsizetype de = inicio + abre.size();
    return fim > de ? sXML.mid(de, fim - de) : QString();
}

bool FindString(const QString& sSubString, const QString& sString) { return sString.contains(sSubString); }

QString DecodificaEntidadesHtml(const QString& texto)
{
    if (!texto.contains(QLatin1Char('&')))
        return texto;
    static const QRegularExpression kReferencia(QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9A-Fa-f]{1,6}|[A-Za-z]{2,8});"));
    QString saida;
    qsizetype ultimo = 0;
    for (auto it = kReferencia.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString nome = m.captured(1);
        char32_t codigo = 0;
        if (nome.startsWith(QLatin1String("#x")) || nome.startsWith(QLatin1String("#X")))
            codigo = nome.mid(2).toUInt(nullptr, 16);
        else if (nome.startsWith(QLatin1Char('#')))
            codigo = nome.mid(1).toUInt();
        else if (const auto e = EntidadesNomeadas().constFind(nome); e != EntidadesNomeadas().constEnd())
            codigo = e->unicode();
        if (codigo == 0 || codigo > 0x10FFFF || (codigo >= 0xD800 && codigo <= 0xDFFF))
            continue;  // not a reference we know: left as written
        saida += texto.mid(ultimo, m.capturedStart() - ultimo);
        saida += QString::fromUcs4(&codigo, 1);
        ultimo = m.capturedEnd();
    }
    return saida + texto.mid(ultimo);
}

TXMLCadastroSefaz consultarCadastroSefaz(const QString& cnpj, const QString& uf, const RoteiroCadastro& roteiro)
{
    TXMLCadastroSefaz x;
    const int empresa = static_cast<int>(RetornaEmpresa().AsInteger());
    ParametrosManager p;
    QString mensageiro;
    try {
        p = LeParametrosManager(empresa);
        CarregaConfiguracaoEdoc(empresa, mensageiro);
    } catch (const Exception& e) {
        x.MotivoRetorno = e.Message();
        return x;
    }
    if (!p.encontrado) {
        x.MotivoRetorno = QStringLiteral("Parametros NFE não configurado para a empresa");
        return x;
    }
    try {
        QString xml = LeCache(cnpj, uf);
        if (xml.isEmpty()) {
            if (mensageiro != QLatin1String("N"))
                xml = ConsultaServidor(p, mensageiro, cnpj, uf, roteiro.transporte);
            else
                xml = roteiro.kit ? roteiro.kit(cnpj, uf) : ConsultaKit(empresa, cnpj, uf);
            if (xml.size() <= kTamanhoMaximoCache && !GetValueTag(QStringLiteral("cStat"), xml).isEmpty())
                GravaCache(cnpj, uf, xml);
        }
        x.XML = xml;
        if (xml.contains(QLatin1String("EXCEPTION")) || xml.contains(QLatin1String("EspdManNFeException"))) {
            QString motivo = RemoveSemCaixa(xml, QStringLiteral("EspdManNFeException"));
            motivo = RemoveSemCaixa(motivo, QStringLiteral("EXCEPTION"));
            motivo.remove(QLatin1Char('|')).remove(QLatin1Char(';'));
            x.MotivoRetorno = motivo;
            return x;
        }
        LeInfCad(xml, x);
        x.SituacaoRetorno = GetValueTag(QStringLiteral("cStat"), xml);
        x.MotivoRetorno = GetValueTag(QStringLiteral("xMotivo"), xml);
    } catch (const std::exception& e) {
        const QString xml = x.XML;
        x = TXMLCadastroSefaz();
        x.XML = xml;
        x.MotivoRetorno = QString::fromUtf8(e.what());
        if (const auto* t = dynamic_cast<const Exception*>(&e))
            x.MotivoRetorno = t->Message();
    }
    return x;
}

QString InscricaoCliente(const QString& cnpj)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT TORKA.SO_NUMERO(inscricao_estadual) FROM TORKA_FIN.CLIENTE "
                                   "WHERE TORKA.SO_NUMERO(cgc) = TORKA.SO_NUMERO(:CNPJ)"));
    q.ParamByName(QStringLiteral("CNPJ")).SetAsString(cnpj);
    q.Open();
    return q.Eof() ? QString() : q.Fields(0).AsString();
}

int AnalisaCadastro(const TXMLCadastroSefaz& consulta, const QString& ieCliente, TXMLCadastroSefaz& saida)
{
    saida.XML = consulta.XML;
    saida.SituacaoRetorno = consulta.SituacaoRetorno;
    saida.MotivoRetorno = consulta.MotivoRetorno;
    if (consulta.SituacaoRetorno == QLatin1String("111")) {
        CopiaRegistro(consulta, saida);
        return consulta.SituacaoCadastro == QLatin1String("1") ? 0 : 1;
    }
    if (consulta.SituacaoRetorno != QLatin1String("112"))
        return -1;
    // Several registrations: the first enabled one, or the client's own; else the last read.
    static const QString kAbre = QStringLiteral("<infCad>"), kFecha = QStringLiteral("</infCad>");
    const QString& xml = consulta.XML;
    int blocos = 0;
    for (qsizetype de = xml.indexOf(kAbre); de >= 0;) {
        const qsizetype ate = xml.indexOf(kFecha, de);
        if (ate < 0)
            break;
        const QString bloco = xml.mid(de, ate + kFecha.size() - de);
        ++blocos;
        TXMLCadastroSefaz lido;
        LeInfCad(bloco, lido);
        if (!bloco.contains(QLatin1String("<ender>")))
            for (QString TXMLCadastroSefaz::* c : {&TXMLCadastroSefaz::Endereco, &TXMLCadastroSefaz::Numero,
                                                  &TXMLCadastroSefaz::Bairro, &TXMLCadastroSefaz::Cidade,
                                                  &TXMLCadastroSefaz::CEP})
                lido.*c = saida.*c;
        CopiaRegistro(lido, saida);
        if (!bloco.contains(QLatin1String("<ender>")))
            saida.CEP = lido.CEP;
        if (lido.SituacaoCadastro == QLatin1String("1") ||
            (!ieCliente.isEmpty() && SomenteNumeros(lido.IE) == ieCliente))
            return lido.SituacaoCadastro == QLatin1String("1") ? 0 : 1;
        de = xml.indexOf(kAbre, ate);
    }
    // A reply of several registrations without any block is no usable reply.
    return blocos > 0 ? 1 : -1;
}

} // namespace torka::edoc
