#include "edoc/frame/auxiliares/RoteiroKitCCe.h"

#include "core/U_TORKA.h"
#include "edoc/frame/ComponentesKitEdoc.h"
#include "edoc/frame/ExportaDocumentos.h"
#include "edoc/server/SelecaoEdoc.h"
#include "platform/db/Query.h"
#include "platform/db/Segredos.h"
#include "platform/edoc_kit/RetornosSefaz.h"
#include "platform/edoc_kit/TspdNFe.h"
#include "platform/edoc_kit/danfe/ImpressaoKit.h"
#include "platform/system/SeloSegredo.h"
#include "platform/values/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace torka::edoc {

namespace {

QString Digitos(const QString& chave)
{
    QString d;
    for (QChar c : chave)
        if (c.isDigit())
            d += c;
    if (d.isEmpty())
        throw Exception(QStringLiteral("Atenção! Documento sem chave de acesso."));
    return d;
}

// The letter's XML written, private, into the user's temporary folder: its path.
QString GravaXml(const QString& pasta, const QString& chave, const QString& xml)
{
    if (pasta.isEmpty())
        throw Exception(QStringLiteral("A pasta temporária do usuário não pôde ser usada."));
    const QString caminho = pasta + Digitos(chave) + QStringLiteral(".xml");
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("Não foi possível gravar ") + caminho);
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(xml.toUtf8());
    if (!f.commit())
        throw Exception(QStringLiteral("Não foi possível gravar ") + caminho);
    return caminho;
}

QString Pasta(QString p)
{
    if (!p.isEmpty() && !p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

class RoteiroKit final : public RoteiroCCe {
public:
    explicit RoteiroKit(FabricaComponenteNFe f) : fabrica_(std::move(f)) {}

    void consultar(const NotaCCe& nota, EstadoCCe& estado, const LogCCe& log) override
    {
        const QString r = componente(nota).ConsultarNF(nota.chave_acesso);
        cce::validaException(r, QStringLiteral("|"));
        edoc_kit::TRetornoManager lido;
        edoc_kit::LeRetornoDocumento(r, lido);
        cce::validaRetornoTratado(cce::formatarRetornoConsulta(lido), 'C', estado, log);
    }

    QString autorizada() const override { return QStringLiteral("Autorizada"); }

    QString enviar(const NotaCCe& nota, const QString& texto, int evento, const QString& dataHora, EstadoCCe& estado,
                   const LogCCe& log) override
    {
        const QString r = componente(nota).EnviarCCe(nota.chave_acesso, texto, dataHora, nota.codigo_orgao_sefaz,
                                                     QStringLiteral("0"), evento, nota.fuso_horario);
        cce::validaException(r, QStringLiteral("|"));
        edoc_kit::TRetornoManager lido;
        edoc_kit::LeRetornoEventoCCe(r, lido);
        cce::validaRetornoTratado(lido, 'T', estado, log);
        return QString();
    }

    QString xmlEvento(const NotaCCe& nota) override
    {
        QFile f(Pasta(componente(nota).DiretorioXmlDestinatario) + Digitos(nota.chave_acesso) + QStringLiteral("-cce.xml"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    void enviaEmail(const NotaCCe& nota, const QString& endereco, const QString& xmlCce) override
    {
        edoc_kit::TspdNFe& nfe = componente(nota);
        const QString pasta = CaminhoTemporario();
        const QString xml = GravaXml(pasta, nota.chave_acesso, xmlCce);
        const QString pdf = pasta + Digitos(nota.chave_acesso) + QStringLiteral(".pdf");
        nfe.ExportarCCe(xmlCce, pdf);
        db::Query q;
        q.SQL().SetText(QStringLiteral("SELECT SERVIDOR_SMTP, EMAIL_REMETENTE, PORTA_SMTP, USUARIO_AUT_SMTP, CODIGO_EMPRESA "
                                       "FROM TORKA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
        q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(nota.codigo_empresa);
        q.Open();
        if (q.Eof())
            throw Exception(QStringLiteral("Parâmetros de e-mail não cadastrados para a empresa ") +
                            QString::number(nota.codigo_empresa));
        edoc_kit::TEmailSettings& s = nfe.EmailSettings;
        s.ServidorSmtp = q.Fields(0).AsString();
        s.EmailRemetente = q.Fields(1).AsString();
        s.Porta = static_cast<int>(q.Fields(2).AsInteger());
        s.Usuario = q.Fields(3).AsString();
        const QString selada =
            db::SegredoSelado(QStringLiteral("TORKA_NFE.PARAMETROS"), QStringLiteral("SENHA_EMAIL"), q.Fields(4).AsFloat());
        s.Senha = [selada] { return selada.isEmpty() ? QString() : system::AbreSegredo(selada, QStringLiteral("SENHA_EMAIL")); };
        s.Autenticacao = true;
        s.TimeOut = 60000;
        s.QtdeTentativas = 2;
        s.UseTLS = edoc_kit::TUseTLS::RequireTLS;
        s.EmailDestinatario = endereco;
        s.CC.clear();
        s.CCo.clear();
        s.Assunto = QStringLiteral("Envio de Nota Fiscal Eletrônica");
        s.Mensagem = QStringLiteral("Segue em anexo o XML da Carta de Correção Eletrônica");
        nfe.EnviarNotaDestinatarioAnexos(pdf, xml, QString());
    }

    QString pdf(const NotaCCe& nota, const QString& xmlCce) override
    {
        edoc_kit::TspdNFe& nfe = componente(nota);
        GravaXml(CaminhoTemporario(), nota.chave_acesso, xmlCce);
        nfe.ImprimirCCe(xmlCce, QString());
        const QString arquivo = edoc_kit::PastaTemporariaKit() + Digitos(nota.chave_acesso) + QStringLiteral(".pdf");
        ConfereArquivoPdf(arquivo);
        return arquivo;
    }

private:
    edoc_kit::TspdNFe& componente(const NotaCCe& nota)
    {
        if (!nfe_)
            nfe_ = fabrica_ ? fabrica_(nota.codigo_empresa) : CriaComponenteNFe(nota.codigo_empresa);
        return *nfe_;
    }
    FabricaComponenteNFe fabrica_;
    std::unique_ptr<edoc_kit::TspdNFe> nfe_;
};

} // namespace

edoc_kit::TRetornoManager cce::formatarRetornoConsulta(const edoc_kit::TRetornoManager& lido)
{
    edoc_kit::TRetornoManager r = lido;
    bool numero = false;
    const int codigo = lido.situacao.trimmed().toInt(&numero);
    if (!numero)
        throw Exception(QStringLiteral("Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! \r") +
                        QStringLiteral("'%1' não é um código de situação válido").arg(lido.situacao));
    r.descricaoRetorno = lido.descricaoSituacao;
    r.situacao = edoc_kit::SituacaoPorCStat(codigo);
    return r;
}

void cce::validaRetornoTratado(const edoc_kit::TRetornoManager& retSefaz, char tipo, EstadoCCe& estado, const LogCCe& log)
{
    if (tipo == 'C') {
        estado.motivo = retSefaz.descricaoRetorno;
        estado.situacao = descricaoSituacao(retSefaz.situacao);
        log(estado.motivo, kLogPreto);
        return;
    }
    const QString codigo = retSefaz.situacao.trimmed();
    estado.situacao = descricaoSituacao(edoc_kit::SituacaoEventoPorCStat(codigo.toInt()));
    if (estado.situacao == QLatin1String("Autorizada")) {
        estado.mensagem = retSefaz.descricaoRetorno;
        estado.protocolo = retSefaz.protocolo;
        log(estado.mensagem, kLogVerde);
        return;
    }
    estado.situacao = codigo;
    estado.motivo = retSefaz.descricaoRetorno;
    log(retSefaz.descricaoRetorno, kLogVermelho);
}

std::unique_ptr<RoteiroCCe> CriaRoteiroKitCCe(FabricaComponenteNFe fabrica)
{
    return std::make_unique<RoteiroKit>(std::move(fabrica));
}

} // namespace torka::edoc
