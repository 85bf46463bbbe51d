// Rules of bank 104 (Caixa).
#include "finance/boletos/banks/gbBancos.h"

namespace torka::boletos::bancos {

namespace {

class TgbBanco104 final : public TgbBancoComArquivos {
public:
    TgbBanco104() : TgbBancoComArquivos(u"104") {}
    QString GetNomeBanco() const override { return QStringLiteral("Caixa Econ. Federal"); }
    QString CalcularDigitoNossoNumero(const TgbTitulo& t) const override
    {
        return DigitoModulo11(N(t.NossoNumero, 17, u"Nosso número"), 9, false);
    }
    void MontarCampoLivre(const TgbTitulo& t, TgbCampo& c) const override
    {
        TgbCampo n;
        n.N(t.NossoNumero, 17, u"Nosso número");
        if (t.Cedente.Cedente7posicoes)
            c.N(t.Cedente.CodigoCedente, 7, u"Código do cedente");
        else
            c.N(t.Cedente.CodigoCedente, 6, u"Código do cedente")
                .N(t.Cedente.DigitoCodigoCedente, 1, u"Dígito do cedente");
        c << n.mid(2, 3) << n.mid(0, 1) << n.mid(5, 3) << n.mid(1, 1) << n.mid(8, 9);
        c.digito(ValorModulo11(c.view(), 9, false));
    }
    void FormatarBoleto(const TgbTitulo& t, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override
    {
        const TgbContaBancaria& c = conta(t);
        AAgenciaCodigoCedente = F(c.CodigoAgencia, 4) + u'/'
            + F(t.Cedente.CodigoCedente, t.Cedente.Cedente7posicoes ? 7 : 6) + u'-'
            + t.Cedente.DigitoCodigoCedente;
        ANossoNumero = F(t.NossoNumero, 17) + u'-' + digitoTitulo(t);
        ACarteira = FEsqBranco(t.Carteira, 2);
        AEspecieDocumento = especie(t.EspecieDocumento);
        AUsoBanco = aparado(c.UsoBanco);
    }

private:
    static QString especie(TEspecieDocumento e)
    {
        using E = TEspecieDocumento;
        switch (e) {
        case E::edApoliceSeguro: return QStringLiteral("AP");
        case E::edCheque: return QStringLiteral("CH");
        case E::edDuplicataMercantil: return QStringLiteral("DM");
        case E::edDuplicataMercantialIndicacao: return QStringLiteral("DMI");
        case E::edDuplicataRural: return QStringLiteral("DR");
        case E::edDuplicataServico: return QStringLiteral("DS");
        case E::edDuplicataServicoIndicacao: return QStringLiteral("DSI");
        case E::edFatura: return QStringLiteral("FAT");
        case E::edLetraCambio: return QStringLiteral("LC");
        case E::edMensalidadeEscolar: return QStringLiteral("ME");
        case E::edNotaCreditoComercial: return QStringLiteral("NCC");
        case E::edNotaCreditoExportacao: return QStringLiteral("NCE");
        case E::edNotaCreditoIndustrial: return QStringLiteral("NCI");
        case E::edNotaCreditoRural: return QStringLiteral("NCR");
        case E::edNotaDebito: return QStringLiteral("ND");
        case E::edNotaPromissoria: return QStringLiteral("NP");
        case E::edNotaPromissoriaRural: return QStringLiteral("NPR");
        case E::edNotaSeguro: return QStringLiteral("NS");
        case E::edParcelaConsorcio: return QStringLiteral("PC");
        case E::edRecibo: return QStringLiteral("RC");
        case E::edTriplicataMercantil: return QStringLiteral("TM");
        case E::edTriplicataServico: return QStringLiteral("TS");
        default: return QString();
        }
    }
};

} // namespace

void Registrar104() { registrar<TgbBanco104>(u"TgbBanco104"); }

} // namespace torka::boletos::bancos
