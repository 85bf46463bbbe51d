#!/usr/bin/env python3
"""Writes the NF-e 4.00 layout table (platform/edoc_kit/data/nfe/nfe-4.00.tsv)
from the published schema: every element and attribute of TNFe in schema
order, with the layout ID (the manual's field number) of the fields the TX2
text names. Rows: ID (or "-" for a group), path below NFe, "*" when the
element repeats.

    gera_leiaute_nfe.py leiauteNFe_v4.00.xsd > nfe-4.00.tsv
"""
import re
import sys
import xml.etree.ElementTree as ET

XS = '{http://www.w3.org/2001/XMLSchema}'

# Layout IDs by path (regular expressions on the path below infNFe, first match).
IDS = [
    (r'@versao', 'A02'), (r'@Id', 'A03'),
    (r'ide/NFref/refNFe', 'BA02'),
    (r'ide/NFref/refNF/(cUF|AAMM|CNPJ|mod|serie|nNF)', {'cUF': 'BA04', 'AAMM': 'BA05', 'CNPJ': 'BA06', 'mod': 'BA07', 'serie': 'BA08', 'nNF': 'BA09'}),
    (r'ide/NFref/refNFP/(cUF|AAMM|CNPJ|CPF|IE|mod|serie|nNF)', {'cUF': 'BA11', 'AAMM': 'BA12', 'CNPJ': 'BA13', 'CPF': 'BA14', 'IE': 'BA15', 'mod': 'BA16', 'serie': 'BA17', 'nNF': 'BA18'}),
    (r'ide/NFref/refCTe', 'BA19'),
    (r'ide/NFref/refECF/(mod|nECF|nCOO)', {'mod': 'BA21', 'nECF': 'BA22', 'nCOO': 'BA23'}),
    (r'ide/(\w+)', {'cUF': 'B02', 'cNF': 'B03', 'natOp': 'B04', 'mod': 'B06', 'serie': 'B07', 'nNF': 'B08', 'dhEmi': 'B09',
                    'dhSaiEnt': 'B10', 'tpNF': 'B11', 'idDest': 'B11a', 'cMunFG': 'B12', 'tpImp': 'B21', 'tpEmis': 'B22',
                    'cDV': 'B23', 'tpAmb': 'B24', 'finNFe': 'B25', 'indFinal': 'B25a', 'indPres': 'B25b',
                    'indIntermed': 'B25c', 'procEmi': 'B26', 'verProc': 'B27', 'dhCont': 'B28', 'xJust': 'B29'}),
    (r'emit/(?:enderEmit/)?(\w+)', {'CNPJ': 'C02', 'CPF': 'C02a', 'xNome': 'C03', 'xFant': 'C04', 'xLgr': 'C06', 'nro': 'C07',
                                    'xCpl': 'C08', 'xBairro': 'C09', 'cMun': 'C10', 'xMun': 'C11', 'UF': 'C12', 'CEP': 'C13',
                                    'cPais': 'C14', 'xPais': 'C15', 'fone': 'C16', 'IE': 'C17', 'IEST': 'C18', 'IM': 'C19',
                                    'CNAE': 'C20', 'CRT': 'C21'}),
    (r'dest/(?:enderDest/)?(\w+)', {'CNPJ': 'E02', 'CPF': 'E03', 'idEstrangeiro': 'E03a', 'xNome': 'E04', 'xLgr': 'E06',
                                    'nro': 'E07', 'xCpl': 'E08', 'xBairro': 'E09', 'cMun': 'E10', 'xMun': 'E11', 'UF': 'E12',
                                    'CEP': 'E13', 'cPais': 'E14', 'xPais': 'E15', 'fone': 'E16', 'indIEDest': 'E16a',
                                    'IE': 'E17', 'ISUF': 'E18', 'IM': 'E18a', 'email': 'E19'}),
    (r'retirada/(\w+)', {'CNPJ': 'F02', 'CPF': 'F02a', 'xNome': 'F02b', 'xLgr': 'F03', 'nro': 'F04', 'xCpl': 'F05',
                         'xBairro': 'F06', 'cMun': 'F07', 'xMun': 'F08', 'UF': 'F09', 'CEP': 'F10', 'cPais': 'F11',
                         'xPais': 'F12', 'fone': 'F13', 'email': 'F14', 'IE': 'F15'}),
    (r'entrega/(\w+)', {'CNPJ': 'G02', 'CPF': 'G02a', 'xNome': 'G02b', 'xLgr': 'G03', 'nro': 'G04', 'xCpl': 'G05',
                        'xBairro': 'G06', 'cMun': 'G07', 'xMun': 'G08', 'UF': 'G09', 'CEP': 'G10', 'cPais': 'G11',
                        'xPais': 'G12', 'fone': 'G13', 'email': 'G14', 'IE': 'G15'}),
    (r'autXML/(CNPJ|CPF)', {'CNPJ': 'GA02', 'CPF': 'GA03'}),
    (r'det/@nItem', 'H02'),
    (r'det/prod/gCred/(\w+)', {'cCredPresumido': 'I05h', 'pCredPresumido': 'I05i', 'vCredPresumido': 'I05j'}),
    (r'det/prod/DI/adi/(\w+)', {'nAdicao': 'I26', 'nSeqAdic': 'I27', 'cFabricante': 'I28', 'vDescDI': 'I29', 'nDraw': 'I29a'}),
    (r'det/prod/DI/(\w+)', {'nDI': 'I19', 'dDI': 'I20', 'xLocDesemb': 'I21', 'UFDesemb': 'I22', 'dDesemb': 'I23',
                            'tpViaTransp': 'I23a', 'vAFRMM': 'I23b', 'tpIntermedio': 'I23c', 'CNPJ': 'I23d',
                            'UFTerceiro': 'I23e', 'cExportador': 'I24'}),
    (r'det/prod/detExport/exportInd/(\w+)', {'nRE': 'I53', 'chNFe': 'I54', 'qExport': 'I55'}),
    (r'det/prod/detExport/nDraw', 'I51'),
    (r'det/prod/rastro/(\w+)', {'nLote': 'I80', 'qLote': 'I81', 'dFab': 'I82', 'dVal': 'I83', 'cAgreg': 'I84'}),
    (r'det/prod/comb/origComb/(\w+)', {'indImport': 'LA19', 'cUFOrig': 'LA20', 'pOrig': 'LA21'}),
    (r'det/prod/comb/(\w+)', {'cProdANP': 'LA02', 'descANP': 'LA03', 'pGLP': 'LA03a', 'pGNn': 'LA03b', 'pGNi': 'LA03c',
                              'vPart': 'LA03d', 'CODIF': 'LA04', 'qTemp': 'LA05', 'UFCons': 'LA06', 'pBio': 'LA17'}),
    (r'det/prod/nRECOPI', 'LB01'),
    (r'det/prod/(\w+)', {'cProd': 'I02', 'cEAN': 'I03', 'cBarra': 'I03a', 'xProd': 'I04', 'NCM': 'I05', 'NVE': 'I05a',
                         'CEST': 'I05c', 'indEscala': 'I05d', 'CNPJFab': 'I05e', 'cBenef': 'I05f', 'EXTIPI': 'I06',
                         'CFOP': 'I08', 'uCom': 'I09', 'qCom': 'I10', 'vUnCom': 'I10a', 'vProd': 'I11',
                         'cEANTrib': 'I12', 'cBarraTrib': 'I12a', 'uTrib': 'I13', 'qTrib': 'I14', 'vUnTrib': 'I14a',
                         'vFrete': 'I15', 'vSeg': 'I16', 'vDesc': 'I17', 'vOutro': 'I17a', 'indTot': 'I17b',
                         'xPed': 'I60', 'nItemPed': 'I61', 'nFCI': 'I70'}),
    (r'det/imposto/vTotTrib', 'M02'),
    # Monophasic fuel groups (technical note 2023.001): the deferred rate of CST 53 has its own ID.
    (r'det/imposto/ICMS/ICMS53/pDif', 'N42'),
    (r'det/imposto/ICMS/ICMS(?:02|15|53|61)/(\w+)', {'qBCMono': 'N37a', 'adRemICMS': 'N38', 'vICMSMono': 'N39',
                                                    'qBCMonoReten': 'N39a', 'adRemICMSReten': 'N40',
                                                    'vICMSMonoReten': 'N41', 'vICMSMonoOp': 'N41a',
                                                    'vICMSMonoDif': 'N43', 'qBCMonoRet': 'N43a',
                                                    'adRemICMSRet': 'N44', 'vICMSMonoRet': 'N45',
                                                    'pRedAdRem': 'N47', 'motRedAdRem': 'N48',
                                                    'orig': 'N11', 'CST': 'N12'}),
    (r'det/imposto/ICMS/ICMS\w+/(\w+)', {'orig': 'N11', 'CST': 'N12', 'CSOSN': 'N12a', 'modBC': 'N13', 'pRedBC': 'N14',
                                         'vBC': 'N15', 'pICMS': 'N16', 'vICMSOp': 'N16a', 'pDif': 'N16b',
                                         'vICMSDif': 'N16c', 'vICMS': 'N17', 'vBCFCP': 'N17a', 'pFCP': 'N17b',
                                         'vFCP': 'N17c', 'modBCST': 'N18', 'pMVAST': 'N19', 'pRedBCST': 'N20',
                                         'vBCST': 'N21', 'pICMSST': 'N22', 'vICMSST': 'N23', 'vBCFCPST': 'N23a',
                                         'pFCPST': 'N23b', 'vFCPST': 'N23d', 'UFST': 'N24', 'pBCOp': 'N25',
                                         'vBCSTRet': 'N26', 'pST': 'N26a', 'vICMSSubstituto': 'N26b',
                                         'vICMSSTRet': 'N27', 'vBCFCPSTRet': 'N27a', 'pFCPSTRet': 'N27b',
                                         'vFCPSTRet': 'N27d', 'motDesICMS': 'N28', 'vICMSDeson': 'N28a',
                                         'indDeduzDeson': 'N28b', 'pCredSN': 'N29', 'vCredICMSSN': 'N30',
                                         'vBCSTDest': 'N31', 'vICMSSTDest': 'N32', 'vICMSSTDeson': 'N33a',
                                         'motDesICMSST': 'N33b', 'pFCPDif': 'N33c', 'vFCPDif': 'N33d',
                                         'vFCPEfet': 'N33e', 'pRedBCEfet': 'N34', 'vBCEfet': 'N35',
                                         'pICMSEfet': 'N36', 'vICMSEfet': 'N37'}),
    (r'det/imposto/IPI/(?:IPITrib/|IPINT/)?(\w+)', {'CNPJProd': 'O03', 'cSelo': 'O04', 'qSelo': 'O05', 'cEnq': 'O06',
                                                    'CST': 'O09', 'vBC': 'O10', 'qUnid': 'O11', 'vUnid': 'O12',
                                                    'pIPI': 'O13', 'vIPI': 'O14'}),
    (r'det/imposto/II/(\w+)', {'vBC': 'P02', 'vDespAdu': 'P03', 'vII': 'P04', 'vIOF': 'P05'}),
    (r'det/imposto/PIS/PIS\w+/(\w+)', {'CST': 'Q06', 'vBC': 'Q07', 'pPIS': 'Q08', 'vPIS': 'Q09', 'qBCProd': 'Q10',
                                       'vAliqProd': 'Q11'}),
    (r'det/imposto/PISST/(\w+)', {'vBC': 'R02', 'pPIS': 'R03', 'qBCProd': 'R04', 'vAliqProd': 'R05', 'vPIS': 'R06',
                                  'indSomaPISST': 'R07'}),
    (r'det/imposto/COFINS/COFINS\w+/(\w+)', {'CST': 'S06', 'vBC': 'S07', 'pCOFINS': 'S08', 'qBCProd': 'S09',
                                             'vAliqProd': 'S10', 'vCOFINS': 'S11'}),
    (r'det/imposto/COFINSST/(\w+)', {'vBC': 'T02', 'pCOFINS': 'T03', 'qBCProd': 'T04', 'vAliqProd': 'T05',
                                     'vCOFINS': 'T06', 'indSomaCOFINSST': 'T07'}),
    (r'det/imposto/ICMSUFDest/(\w+)', {'vBCUFDest': 'NA03', 'vBCFCPUFDest': 'NA04', 'pFCPUFDest': 'NA05',
                                       'pICMSUFDest': 'NA07', 'pICMSInter': 'NA09', 'pICMSInterPart': 'NA11',
                                       'vFCPUFDest': 'NA13', 'vICMSUFDest': 'NA15', 'vICMSUFRemet': 'NA17'}),
    (r'det/impostoDevol/pDevol', 'UA02'), (r'det/impostoDevol/IPI/vIPIDevol', 'UA04'),
    (r'det/infAdProd', 'V01'),
    (r'total/ICMSTot/(\w+)', {'vBC': 'W03', 'vICMS': 'W04', 'vICMSDeson': 'W04a', 'vFCPUFDest': 'W04c',
                              'vICMSUFDest': 'W04e', 'vICMSUFRemet': 'W04g', 'vFCP': 'W04h', 'vBCST': 'W05',
                              'vST': 'W06', 'vFCPST': 'W06a', 'vFCPSTRet': 'W06b', 'qBCMono': 'W06b1',
                              'vICMSMono': 'W06c', 'qBCMonoReten': 'W06c1', 'vICMSMonoReten': 'W06d',
                              'qBCMonoRet': 'W06d1', 'vICMSMonoRet': 'W06e', 'vProd': 'W07', 'vFrete': 'W08',
                              'vSeg': 'W09', 'vDesc': 'W10', 'vII': 'W11', 'vIPI': 'W12', 'vIPIDevol': 'W12a',
                              'vPIS': 'W13', 'vCOFINS': 'W14', 'vOutro': 'W15', 'vNF': 'W16', 'vTotTrib': 'W16a'}),
    (r'total/retTrib/(\w+)', {'vRetPIS': 'W24', 'vRetCOFINS': 'W25', 'vRetCSLL': 'W26', 'vBCIRRF': 'W27', 'vIRRF': 'W28',
                              'vBCRetPrev': 'W29', 'vRetPrev': 'W30'}),
    (r'transp/modFrete', 'X02'),
    (r'transp/transporta/(\w+)', {'CNPJ': 'X04', 'CPF': 'X05', 'xNome': 'X06', 'IE': 'X07', 'xEnder': 'X08', 'xMun': 'X09',
                                  'UF': 'X10'}),
    (r'transp/retTransp/(\w+)', {'vServ': 'X12', 'vBCRet': 'X13', 'pICMSRet': 'X14', 'vICMSRet': 'X15', 'CFOP': 'X16',
                                 'cMunFG': 'X17'}),
    (r'transp/veicTransp/(\w+)', {'placa': 'X19', 'UF': 'X20', 'RNTC': 'X21'}),
    (r'transp/reboque/(\w+)', {'placa': 'X23', 'UF': 'X24', 'RNTC': 'X25'}),
    (r'transp/vol/lacres/nLacre', 'X34'),
    (r'transp/vol/(\w+)', {'qVol': 'X27', 'esp': 'X28', 'marca': 'X29', 'nVol': 'X30', 'pesoL': 'X31', 'pesoB': 'X32'}),
    (r'cobr/fat/(\w+)', {'nFat': 'Y03', 'vOrig': 'Y04', 'vDesc': 'Y05', 'vLiq': 'Y06'}),
    (r'cobr/dup/(\w+)', {'nDup': 'Y08', 'dVenc': 'Y09', 'vDup': 'Y10'}),
    (r'pag/detPag/card/(\w+)', {'tpIntegra': 'YA04a', 'CNPJ': 'YA05', 'tBand': 'YA06', 'cAut': 'YA07',
                                'CNPJReceb': 'YA07a'}),
    (r'pag/detPag/(\w+)', {'indPag': 'YA01b', 'tPag': 'YA02', 'xPag': 'YA02a', 'vPag': 'YA03', 'CNPJPag': 'YA03c',
                           'UFPag': 'YA03d'}),
    (r'pag/vTroco', 'YA09'),
    (r'infIntermed/(\w+)', {'CNPJ': 'YB02', 'idCadIntTran': 'YB03'}),
    (r'infAdic/infAdFisco', 'Z02'), (r'infAdic/infCpl', 'Z03'),
    (r'infAdic/obsCont/@xCampo', 'Z05'), (r'infAdic/obsCont/xTexto', 'Z06'),
    (r'infAdic/obsFisco/@xCampo', 'Z08'), (r'infAdic/obsFisco/xTexto', 'Z09'),
    (r'exporta/(\w+)', {'UFSaidaPais': 'ZA02', 'xLocExporta': 'ZA03', 'xLocDespacho': 'ZA04'}),
    (r'compra/(\w+)', {'xNEmp': 'ZB02', 'xPed': 'ZB03', 'xCont': 'ZB04'}),
    (r'infRespTec/(\w+)', {'CNPJ': 'ZD02', 'xContato': 'ZD04', 'email': 'ZD05', 'fone': 'ZD06', 'idCSRT': 'ZD08',
                           'hashCSRT': 'ZD09'}),
]


def layout_id(path):
    for pattern, target in IDS:
        m = re.fullmatch(pattern, path)
        if m:
            if isinstance(target, str):
                return target
            return target.get(m.group(1))
    return None


def main():
    root = ET.parse(sys.argv[1]).getroot()
    types = {c.get('name'): c for c in root.findall(XS + 'complexType')}
    rows, seen = [], set()

    def walk(node, path):
        for child in node:
            tag = child.tag[len(XS):]
            if tag == 'element':
                p = path + '/' + (child.get('name') or child.get('ref'))
                if p in seen:
                    continue
                seen.add(p)
                repeated = child.get('maxOccurs') not in (None, '1')
                own = child.get('type')
                is_group = child.find(XS + 'complexType') is not None or own in types
                rows.append([p, repeated, is_group])
                if own in types:
                    walk(types[own], p)
                walk(child, p)
            elif tag == 'attribute':
                p = path + '/@' + child.get('name')
                if p not in seen:
                    seen.add(p)
                    rows.append([p, False, False])
            elif tag in ('complexType', 'sequence', 'choice', 'complexContent', 'simpleContent', 'extension'):
                walk(child, path)

    walk(types['TNFe'], 'NFe')
    print('# NF-e 4.00 (PL_010b) layout: ID, path below NFe, * when repeated; schema order.')
    for path, repeated, is_group in rows:
        inner = path[len('NFe/infNFe/'):] if path.startswith('NFe/infNFe/') else path
        ident = None if is_group else layout_id(inner)
        if ident or repeated or is_group:
            print(f"{ident or '-'}\t{path}\t{'*' if repeated else ''}".rstrip())


main()
