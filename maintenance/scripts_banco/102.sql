-- Version script for databases created before the certificates screen kept
-- the eSocial addresses: FO_CERTIFICADOS gets the addresses of the batch
-- send and query in restricted production and in production (blank: the
-- official address), and every row's back-ends become ones this platform
-- runs (OpenSSL, libcurl, xmlsec or libxml2; an SSL type libcurl speaks): a
-- Windows library, "none" or a retired SSL version takes the working
-- default. It can run again: a column is added only when missing and a row
-- already converted stays as it is. Published on the version server as schema
-- next schema version's script; new databases get the same from the
-- template.
SET SQL DIALECT 3;

SET TERM ^ ;

EXECUTE BLOCK AS
DECLARE VARIABLE VCOLUNA VARCHAR(31);
BEGIN
    FOR SELECT C FROM (
            SELECT 'URL_ENVIO_RESTRITA' AS C FROM RDB$DATABASE
            UNION ALL SELECT 'URL_CONSULTA_RESTRITA' FROM RDB$DATABASE
            UNION ALL SELECT 'URL_ENVIO_PRODUCAO' FROM RDB$DATABASE
            UNION ALL SELECT 'URL_CONSULTA_PRODUCAO' FROM RDB$DATABASE)
        INTO VCOLUNA
    DO
        IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                         WHERE RDB$RELATION_NAME = 'FO_CERTIFICADOS' AND TRIM(RDB$FIELD_NAME) = :VCOLUNA)) THEN
            EXECUTE STATEMENT 'ALTER TABLE FO_CERTIFICADOS ADD ' || VCOLUNA || ' VARCHAR(300)';
END^

SET TERM ; ^
COMMIT;

-- Ordinals: crypto 1 cryOpenSSL; HTTP 3 OpenSSL; signature 1 xsXmlSec,
-- 4 xsLibXml2; SSL type 0 any, 3 TLS 1.0, 4 TLS 1.1, 5 TLS 1.2; preset
-- 1 libOpenSSL with xsXmlSec, else 5 libCustom.
UPDATE FO_CERTIFICADOS
   SET CERTIFICADO_CRYPTLIB = 1,
       CERTIFICADO_HTTPLIB = 3,
       CERTIFICADO_XMLSIGNLIB = IIF(CERTIFICADO_XMLSIGNLIB = 4, 4, 1),
       WEBSERVICE_SSLTYPE = IIF(WEBSERVICE_SSLTYPE IN (3, 4, 5), WEBSERVICE_SSLTYPE, 0),
       CERTIFICADO_SSLLIB = IIF(CERTIFICADO_XMLSIGNLIB = 4, 5, 1)
 WHERE CERTIFICADO_CRYPTLIB IS DISTINCT FROM 1
    OR CERTIFICADO_HTTPLIB IS DISTINCT FROM 3
    OR CERTIFICADO_XMLSIGNLIB IS DISTINCT FROM 1 AND CERTIFICADO_XMLSIGNLIB IS DISTINCT FROM 4
    OR WEBSERVICE_SSLTYPE IS DISTINCT FROM 0 AND WEBSERVICE_SSLTYPE NOT IN (3, 4, 5)
    OR CERTIFICADO_SSLLIB IS DISTINCT FROM IIF(CERTIFICADO_XMLSIGNLIB = 4, 5, 1);
COMMIT;
