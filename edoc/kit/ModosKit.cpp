#include "edoc/kit/ModosKit.h"

#include "platform/db/Query.h"
#include "platform/edoc_kit/ChaveAcesso.h"
#include "platform/edoc_kit/RetornosSefaz.h"
#include "platform/values/Exceptions.h"

#include <algorithm>
#include <array>
#include <exception>

namespace torka::edoc {

using namespace edoc_kit;

namespace {

// The NF-e codes are the authority's emission types; FS-DA sets no component mode (printed on
// security paper, sent later in normal mode).
constexpr std::array<ModoKit, 5> kModosNFe{{
    {"Normal", 1, moNormal},
    {"EPEC", 4, moEPEC},
    {"FS-DA", 5, moNormal},
    {"SVC-AN", 6, moSVCAN},
    {"SVC-RS", 7, moSVCRS},
}};
constexpr std::array<ModoKit, 6> kModosCTe{{
    {"Normal", 1, moNormal},
    {"EPEC", 2, moEPEC},
    {"NFF", 3, moNFF},
    {"FS-DA", 5, moFSDA},
    {"SVC-RS", 7, moSVCRS},
    {"SVC-SP", 8, moSVCSP},
}};

const ModoKit* ModoPorNome(TipoModos tipo, const QString& nome)
{
    for (const ModoKit& m : TabelaModos(tipo))
        if (nome == QLatin1String(m.descricao))
            return &m;
    return nullptr;
}

QString Responde(const ConsultaStatus& consulta, bool* emOperacao = nullptr)
{
    try {
        const QString xml = consulta();
        edoc_kit::TRetornoManager r;
        LeRetornoStatus(xml, r);
        if (emOperacao)
            *emOperacao = r.situacao.trimmed() == QLatin1String("107");
        return TextoStatus(xml);
    } catch (const std::exception&) {
        if (emOperacao)
            *emOperacao = false;
        return kStatusNaoVerificado;
    }
}

// Puts the component's mode back however the queries end.
struct RestauraModo {
    TModoOperacao& modo;
    TModoOperacao salvo;
    ~RestauraModo() { modo = salvo; }
};

} // namespace

std::span<const ModoKit> TabelaModos(TipoModos tipo)
{
    if (tipo == TipoModos::NFe)
        return kModosNFe;
    return kModosCTe;
}

const QString& EstadosSvc(ServidorSvc servidor)
{
    static const QString nfeAn = QStringLiteral("AC, AL, AP, CE, DF, ES, MG, PA, PB, PI, RJ, RN, RO, RR, RS, SC, SE, SP, TO");
    static const QString nfeRs = QStringLiteral("AM, BA, GO, MA, MS, MT, PE, PR");
    static const QString cteSp = QStringLiteral("AP, PE, RR, SP, PR, MG");
    static const QString cteRs =
        QStringLiteral("AC, AL, AM, BA, CE, DF, ES, GO, MA, PA, PB, PI, RJ, RN, RO, SC, SE, TO, MT, MS, RS");
    static const QString cteQualquer = cteSp + QStringLiteral(",") + cteRs;
    switch (servidor) {
    case ServidorSvc::NFeSvcAn:
        return nfeAn;
    case ServidorSvc::NFeSvcRs:
        return nfeRs;
    case ServidorSvc::CTeSvcSp:
        return cteSp;
    case ServidorSvc::CTeSvcRs:
        return cteRs;
    case ServidorSvc::CTeQualquer:
        break;
    }
    return cteQualquer;
}

bool EstadoNoSvc(ServidorSvc servidor, const QString& uf) { return !uf.isEmpty() && EstadosSvc(servidor).contains(uf); }

ListaModos ModosNFe(const QString& uf)
{
    ListaModos l{{QStringLiteral("Normal")}, {}};
    if (EstadoNoSvc(ServidorSvc::NFeSvcAn, uf)) {
        l.modos << QStringLiteral("SVC-AN");
        l.rotuloScan = QStringLiteral("Situação SVC-AN");
    } else if (EstadoNoSvc(ServidorSvc::NFeSvcRs, uf)) {
        l.modos << QStringLiteral("SVC-RS");
        l.rotuloScan = QStringLiteral("Situação SVC-RS");
    }
    l.modos << QStringLiteral("EPEC");
    return l;
}

ListaModos ModosCTe(const QString& uf)
{
    ListaModos l{{QStringLiteral("Normal"), QStringLiteral("FS-DA")}, {}};
    if (EstadoNoSvc(ServidorSvc::CTeSvcSp, uf)) {
        l.modos << QStringLiteral("SVC-SP");
        l.rotuloScan = QStringLiteral("Situação SVC-SP");
    }
    if (EstadoNoSvc(ServidorSvc::CTeSvcRs, uf)) {
        l.modos << QStringLiteral("SVC-RS");
        l.rotuloScan = QStringLiteral("Situação SVC-RS");
    }
    l.modos << QStringLiteral("EPEC") << QStringLiteral("NFF");
    return l;
}

ListaModos ModosNFCe() { return {{QStringLiteral("Normal")}, {}}; }

QString ModoDesabilitado(const QString& modo) { return modo + QStringLiteral(" (Desabilitado)"); }

TFormaEmissao FormaEmissaoNFe(const QString& texto)
{
    TFormaEmissao f;
    const ModoKit* m = ModoPorNome(TipoModos::NFe, texto);
    if (m) {
        f.codigo = m->codigo;
        f.descricao = QString::fromLatin1(m->descricao);
    }
    return f;
}

std::optional<TFormaEmissao> FormaEmissaoCTe(const QString& texto)
{
    const ModoKit* m = ModoPorNome(TipoModos::CTe, texto);
    if (!m)
        return std::nullopt;
    TFormaEmissao f;
    f.codigo = m->codigo;
    f.descricao = QString::fromLatin1(m->descricao);
    return f;
}

QStringList MotivosContingencia(const QString& motivos)
{
    QStringList lista;
    for (const QString& pedaco : motivos.split(QLatin1Char(';')))
        if (!pedaco.trimmed().isEmpty())
            lista << pedaco.trimmed();
    return lista;
}

std::optional<TModoOperacao> ModoComponenteNFe(const QString& modo)
{
    const QString nome = modo.toUpper();
    if (nome == QLatin1String("NORMAL"))
        return moNormal;
    if (nome == QLatin1String("EPEC"))
        return moEPEC;
    if (nome == QLatin1String("SVC-AN"))
        return moSVCAN;
    if (nome == QLatin1String("SVC-RS"))
        return moSVCRS;
    return std::nullopt;
}

QString AvisoModoKit(TModoOperacao modo, const QString& nome)
{
    if (modo != moNormal)
        return QStringLiteral("Modo de Emissão alterado com sucesso para Contingência ") + nome +
               QStringLiteral("\rInforme o Motivo da Contingência.");
    return QStringLiteral("Modo de Emissão alterado com sucesso para Normal");
}

QString TextoStatus(const QString& xml)
{
    edoc_kit::TRetornoManager r;
    LeRetornoStatus(xml, r);
    if (r.situacao.trimmed() == QLatin1String("107"))
        return QStringLiteral("Serviço em operação");
    return r.descricaoRetorno;
}

StatusServico ConsultaStatusNFe(TModoOperacao& modo, const QString& uf, const ConsultaStatus& consulta)
{
    RestauraModo restaura{modo, modo};
    StatusServico s;
    modo = moNormal;
    bool emOperacao = false;
    s.sefaz = Responde(consulta, &emOperacao);
    if (emOperacao) {
        s.scan = QStringLiteral("Status do serviço não consultado - SEFAZ em Operação");
        return s;
    }
    if (EstadoNoSvc(ServidorSvc::NFeSvcAn, uf))
        modo = moSVCAN;
    else if (EstadoNoSvc(ServidorSvc::NFeSvcRs, uf))
        modo = moSVCRS;
    s.scan = Responde(consulta);
    return s;
}

StatusServico ConsultaStatusCTe(TModoOperacao& modo, const QString& uf, const ConsultaStatus& consulta)
{
    RestauraModo restaura{modo, modo};
    StatusServico s;
    modo = moNormal;
    s.sefaz = Responde(consulta);
    if (!EstadoNoSvc(ServidorSvc::CTeQualquer, uf)) {
        s.scan = QStringLiteral("UF não possui servidor de SCAN");
        return s;
    }
    if (EstadoNoSvc(ServidorSvc::CTeSvcSp, uf))
        modo = moSVCSP;
    else if (EstadoNoSvc(ServidorSvc::CTeSvcRs, uf))
        modo = moSVCRS;
    s.scan = Responde(consulta);
    return s;
}

StatusServico ConsultaStatusMDFe(TModoOperacao& modo, const ConsultaStatus& consulta)
{
    RestauraModo restaura{modo, modo == moContingencia ? moContingencia : moNormal};
    StatusServico s;
    modo = moNormal;
    s.sefaz = Responde(consulta);
    modo = moContingencia;
    s.scan = Responde(consulta);
    return s;
}

QString ConsultaStatusNFCe(const ConsultaStatus& consulta) { return Responde(consulta); }

void GravaFormaEmissao(int IdNota, int Codigo, const QString& motivo)
{
    try {
        db::Query q;
        q.SQL().SetText(QStringLiteral("BEGIN torka_nfe.pkg_nota_fiscal.setarformaemissao(:p_id_nota, :p_forma_emissao, "
                                       ":p_justificativa); END;"));
        q.ParamByName(QStringLiteral("p_id_nota")).SetAsInteger(IdNota);
        q.ParamByName(QStringLiteral("p_forma_emissao")).SetAsInteger(Codigo);
        q.ParamByName(QStringLiteral("p_justificativa")).SetAsString(motivo);
        q.ExecSQL();
        RefazChaveNaForma(IdNota, Codigo);
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Problemas ao setar a forma de Emissão para Contingência! ") + e.Message());
    }
}

// The key carries the emission type (digit 35) and its check digit follows it, so a mode
// change rebuilds the stored key; entering a contingency records when (dhCont), leaving it
// clears that moment. The key is written only where it is still the one read.
void RefazChaveNaForma(int IdNota, int Codigo)
{
    db::Query leitura;
    leitura.SQL().SetText(QStringLiteral("SELECT CHAVE_ACESSO FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :p_id_nota"));
    leitura.ParamByName(QStringLiteral("p_id_nota")).SetAsInteger(IdNota);
    leitura.Open();
    const QString chave = leitura.Eof() ? QString() : leitura.FieldByName(QStringLiteral("CHAVE_ACESSO")).AsString().trimmed();
    leitura.Close();
    const QString nova = ChaveNaForma(chave, Codigo);
    db::Query q;
    q.SQL().SetText(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = :p_nova, DATA_CONTINGENCIA = CASE WHEN "
                                   ":p_forma = 1 THEN NULL ELSE NVL(DATA_CONTINGENCIA, SYSDATE) END WHERE ID_NOTA_FISCAL = "
                                   ":p_id_nota AND NVL(CHAVE_ACESSO, ' ') = NVL(:p_chave, ' ')"));
    q.ParamByName(QStringLiteral("p_nova")).SetAsString(nova);
    q.ParamByName(QStringLiteral("p_forma")).SetAsInteger(Codigo);
    q.ParamByName(QStringLiteral("p_id_nota")).SetAsInteger(IdNota);
    q.ParamByName(QStringLiteral("p_chave")).SetAsString(chave);
    q.ExecSQL();
    if (q.RowsAffected() != 1)
        throw Exception(QStringLiteral("A nota %1 foi alterada por outra estação enquanto a chave de acesso era refeita.")
                            .arg(IdNota));
}

QString TextoPendentesEpec(int quantidade)
{
    return QStringLiteral("Documentos em Contingência não Autorizados: %s (Transmitir)")
        .replace(QLatin1String("%s"), QString::number(quantidade));
}

} // namespace torka::edoc
