#include "fleet/ed25519key.h"
#include "fleet/fleetca.h"
#include "opensslcommand.h"

#include <QFile>
#include <QHostAddress>
#include <QSet>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int modeOf(const QString &path)
{
    struct stat status;
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}

// What `openssl x509 -noout <options>` prints about a certificate file.
QByteArray describe(const QString &folder, const QString &certificate, const QStringList &options)
{
    const OpenSslCommand run =
        OpenSslCommand::run(folder, QStringList{QStringLiteral("x509"), QStringLiteral("-noout"),
                                                QStringLiteral("-in"), certificate} +
                                        options);
    return run.succeeded() ? run.output : "openssl failed: " + run.output;
}

QSslConfiguration tlsConfiguration(const QByteArray &caPem, const FleetCa::Issued &issued)
{
    QSslConfiguration configuration;
    configuration.setCaCertificates(QSslCertificate::fromData(caPem));
    configuration.setLocalCertificate(QSslCertificate(issued.certificatePem));
    configuration.setPrivateKey(QSslKey(issued.keyPem, QSsl::Ec));
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    return configuration;
}

// A TLS server as the broker and the content server are: it takes only clients whose
// certificates the fleet's CA signed.
class TlsServer : public QTcpServer
{
public:
    explicit TlsServer(const QSslConfiguration &configuration)
        : m_configuration(configuration)
    {}

    QSslSocket *socket = nullptr;
    QList<QSslError> handshakeErrors;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *accepted = new QSslSocket(this);
        if (!accepted->setSocketDescriptor(descriptor)) {
            delete accepted;
            return;
        }
        connect(accepted, QOverload<const QList<QSslError> &>::of(&QSslSocket::sslErrors),
                [this](const QList<QSslError> &errors) { handshakeErrors += errors; });
        accepted->setSslConfiguration(m_configuration);
        accepted->startServerEncryption();
        socket = accepted;
    }

private:
    QSslConfiguration m_configuration;
};

} // namespace

class TestFleetCa : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
        m_folder = m_dir->path() + QStringLiteral("/ca");
    }

    void initMakesACaAndTheOperatorsKey()
    {
        FleetCa ca(m_folder);
        QString error;
        QVERIFY2(ca.init(QStringLiteral("Lumora fleet CA"), 3650, &error), qPrintable(error));
        QCOMPARE(modeOf(m_folder + QStringLiteral("/ca.key")), 0600);
        QCOMPARE(modeOf(m_folder + QStringLiteral("/operator.key")), 0600);
        QCOMPARE(readFile(m_folder + QStringLiteral("/ca.crt")), ca.caCertificatePem());

        const QByteArray described =
            describe(m_folder, QStringLiteral("ca.crt"),
                     {QStringLiteral("-subject"), QStringLiteral("-issuer"), QStringLiteral("-ext"),
                      QStringLiteral("basicConstraints,keyUsage,subjectKeyIdentifier")});
        QVERIFY2(described.contains("subject=CN = Lumora fleet CA\nissuer=CN = Lumora fleet CA\n"),
                 described);
        QVERIFY2(described.contains("X509v3 Basic Constraints: critical\n    CA:TRUE\n"), described);
        QVERIFY2(described.contains("X509v3 Key Usage: critical\n    Certificate Sign, CRL Sign\n"),
                 described);
        QVERIFY2(described.contains("X509v3 Subject Key Identifier: \n"), described);
        const OpenSslCommand self = OpenSslCommand::run(
            m_folder, {QStringLiteral("verify"), QStringLiteral("-x509_strict"), QStringLiteral("-CAfile"),
                       QStringLiteral("ca.crt"), QStringLiteral("ca.crt")});
        QVERIFY2(self.succeeded(), self.output.constData());

        // The operator's pair: one key, and the private half never readable by others.
        const Ed25519Key signing =
            Ed25519Key::fromPemFile(m_folder + QStringLiteral("/operator.key"), &error);
        QVERIFY2(signing.hasPrivate(), qPrintable(error));
        const Ed25519Key checking =
            Ed25519Key::fromPemFile(m_folder + QStringLiteral("/operator.pub"), &error);
        QVERIFY2(!checking.isNull() && !checking.hasPrivate(), qPrintable(error));
        QVERIFY(checking.verify("manifest", signing.sign("manifest")));
    }

    void initRefusesAnExistingCa()
    {
        FleetCa ca(m_folder);
        QString error;
        QVERIFY2(ca.init(QStringLiteral("first"), 30, &error), qPrintable(error));
        const QByteArray key = readFile(m_folder + QStringLiteral("/ca.key"));
        const QByteArray operatorKey = readFile(m_folder + QStringLiteral("/operator.key"));

        FleetCa again(m_folder);
        QVERIFY(!again.init(QStringLiteral("second"), 30, &error));
        QVERIFY2(error.contains(QStringLiteral("already holds a CA")), qPrintable(error));
        QCOMPARE(readFile(m_folder + QStringLiteral("/ca.key")), key);
        QCOMPARE(readFile(m_folder + QStringLiteral("/operator.key")), operatorKey);

        // Losing the CA's key must not lead to a new operator key beside the old one.
        QVERIFY(QFile::remove(m_folder + QStringLiteral("/ca.key")));
        QVERIFY(!again.init(QStringLiteral("second"), 30, &error));
        QCOMPARE(readFile(m_folder + QStringLiteral("/operator.key")), operatorKey);
    }

    void certificatesAreWhatWasAsked()
    {
        FleetCa ca(m_folder);
        QString error;
        QVERIFY2(ca.init(QStringLiteral("Lumora fleet CA"), 30, &error), qPrintable(error));
        FleetCa::Issued client;
        QVERIFY2(ca.issueClient(QStringLiteral("dev-lobby-01"), 30, &client, &error), qPrintable(error));
        FleetCa::Issued server;
        QVERIFY2(ca.issueServer(
                     QStringLiteral("broker"),
                     {QStringLiteral("127.0.0.1"), QStringLiteral("::1"), QStringLiteral("broker.example")},
                     30, &server, &error),
                 qPrintable(error));
        QVERIFY(client.keyPem.startsWith("-----BEGIN PRIVATE KEY-----\n"));
        QVERIFY(writeFile(m_folder + QStringLiteral("/client.crt"), client.certificatePem));
        QVERIFY(writeFile(m_folder + QStringLiteral("/client.key"), client.keyPem));
        QVERIFY(writeFile(m_folder + QStringLiteral("/server.crt"), server.certificatePem));

        QByteArray described = describe(m_folder, QStringLiteral("client.crt"),
                                        {QStringLiteral("-subject"), QStringLiteral("-ext"),
                                         QStringLiteral("extendedKeyUsage,basicConstraints")});
        QVERIFY2(described.startsWith("subject=CN = dev-lobby-01\n"), described);
        QVERIFY2(described.contains("X509v3 Extended Key Usage: \n    TLS Web Client Authentication\n"),
                 described);
        QVERIFY2(described.contains("CA:FALSE"), described);
        described = describe(m_folder, QStringLiteral("server.crt"),
                             {QStringLiteral("-subject"), QStringLiteral("-ext"),
                              QStringLiteral("extendedKeyUsage,subjectAltName")});
        QVERIFY2(described.startsWith("subject=CN = broker\n"), described);
        QVERIFY2(described.contains("X509v3 Extended Key Usage: \n    TLS Web Server Authentication\n"),
                 described);
        QVERIFY2(described.contains("IP Address:127.0.0.1, IP Address:0:0:0:0:0:0:0:1, DNS:broker.example\n"),
                 described);

        // The strict checks, and each only for its purpose.
        const QStringList verify{QStringLiteral("verify"), QStringLiteral("-x509_strict"),
                                 QStringLiteral("-CAfile"), QStringLiteral("ca.crt"),
                                 QStringLiteral("-purpose")};
        OpenSslCommand run = OpenSslCommand::run(
            m_folder, verify + QStringList{QStringLiteral("sslclient"), QStringLiteral("client.crt")});
        QVERIFY2(run.succeeded(), run.output.constData());
        run = OpenSslCommand::run(
            m_folder, verify + QStringList{QStringLiteral("sslserver"), QStringLiteral("server.crt")});
        QVERIFY2(run.succeeded(), run.output.constData());
        run = OpenSslCommand::run(
            m_folder, verify + QStringList{QStringLiteral("sslserver"), QStringLiteral("client.crt")});
        QVERIFY2(!run.succeeded(), run.output.constData());

        // The key given out is the certificate's.
        run = OpenSslCommand::run(m_folder, {QStringLiteral("pkey"), QStringLiteral("-in"),
                                             QStringLiteral("client.key"), QStringLiteral("-pubout")});
        QVERIFY2(run.succeeded(), run.output.constData());
        QCOMPARE(run.output, describe(m_folder, QStringLiteral("client.crt"), {QStringLiteral("-pubkey")}));

        // Nothing that could smuggle a second name into the certificate.
        QVERIFY(!ca.issueServer(QStringLiteral("broker"), {QStringLiteral("a.example,DNS:b.example")}, 30,
                                &server, &error));
        QVERIFY2(error.contains(QStringLiteral("neither an IP address nor a host name")), qPrintable(error));
    }

    void certificatesOfAnotherCaOrExpiredAreRejected()
    {
        FleetCa ca(m_folder);
        QString error;
        QVERIFY2(ca.init(QStringLiteral("Lumora fleet CA"), 30, &error), qPrintable(error));
        FleetCa other(m_dir->path() + QStringLiteral("/other"));
        QVERIFY2(other.init(QStringLiteral("Lumora fleet CA"), 30, &error), qPrintable(error));
        FleetCa::Issued foreign;
        QVERIFY2(other.issueClient(QStringLiteral("dev-a"), 30, &foreign, &error), qPrintable(error));
        FleetCa::Issued expired;
        QVERIFY2(ca.issueClient(QStringLiteral("dev-a"), -1, &expired, &error), qPrintable(error));
        QVERIFY(writeFile(m_folder + QStringLiteral("/foreign.crt"), foreign.certificatePem));
        QVERIFY(writeFile(m_folder + QStringLiteral("/expired.crt"), expired.certificatePem));

        const QStringList verify{QStringLiteral("verify"), QStringLiteral("-CAfile"),
                                 QStringLiteral("ca.crt")};
        OpenSslCommand run =
            OpenSslCommand::run(m_folder, verify + QStringList{QStringLiteral("foreign.crt")});
        QVERIFY2(!run.succeeded(), run.output.constData());
        QVERIFY2(run.output.contains("unable to get local issuer certificate"), run.output.constData());
        run = OpenSslCommand::run(m_folder, verify + QStringList{QStringLiteral("expired.crt")});
        QVERIFY2(!run.succeeded(), run.output.constData());
        QVERIFY2(run.output.contains("certificate has expired"), run.output.constData());
        // Expired, and nothing else wrong with it.
        QVERIFY2(!run.output.contains("not yet valid"), run.output.constData());
        run = OpenSslCommand::run(m_folder, {QStringLiteral("verify"), QStringLiteral("-no_check_time"),
                                             QStringLiteral("-CAfile"), QStringLiteral("ca.crt"),
                                             QStringLiteral("expired.crt")});
        QVERIFY2(run.succeeded(), run.output.constData());
    }

    void serialNumbersNeverRepeat()
    {
        QString error;
        QSet<QByteArray> serials;
        {
            FleetCa ca(m_folder);
            QVERIFY2(ca.init(QStringLiteral("Lumora fleet CA"), 30, &error), qPrintable(error));
            serials.insert(QSslCertificate(ca.caCertificatePem()).serialNumber());
            for (int i = 0; i < 3; ++i) {
                FleetCa::Issued issued;
                QVERIFY2(ca.issueClient(QStringLiteral("dev-%1").arg(i), 30, &issued, &error),
                         qPrintable(error));
                serials.insert(QSslCertificate(issued.certificatePem).serialNumber());
            }
        }
        // Another run of the tool goes on from the serial file.
        FleetCa loaded(m_folder);
        QVERIFY2(loaded.load(&error), qPrintable(error));
        FleetCa::Issued issued;
        QVERIFY2(loaded.issueServer(QStringLiteral("content"), {QStringLiteral("content.example")}, 30,
                                    &issued, &error),
                 qPrintable(error));
        serials.insert(QSslCertificate(issued.certificatePem).serialNumber());
        QCOMPARE(serials.size(), 5);
        QVERIFY(!serials.contains(QByteArray()));
        QVERIFY(writeFile(m_folder + QStringLiteral("/content.crt"), issued.certificatePem));
        const OpenSslCommand run =
            OpenSslCommand::run(m_folder, {QStringLiteral("verify"), QStringLiteral("-CAfile"),
                                           QStringLiteral("ca.crt"), QStringLiteral("content.crt")});
        QVERIFY2(run.succeeded(), run.output.constData());
    }

    // What `openssl crl -text` lists as revoked, as the servers will read the file.
    void revocationListNamesExactlyTheRevokedCertificates()
    {
        QString error;
        FleetCa ca(m_folder);
        QVERIFY2(ca.init(QStringLiteral("Lumora fleet CA"), 30, &error), qPrintable(error));
        const auto revokedSerials = [this] {
            const OpenSslCommand run = OpenSslCommand::run(
                m_folder, {QStringLiteral("crl"), QStringLiteral("-in"), QStringLiteral("crl.pem"),
                           QStringLiteral("-CAfile"), QStringLiteral("ca.crt"), QStringLiteral("-noout"),
                           QStringLiteral("-text")});
            QStringList serials;
            // The CA's signature checked first: a list the servers would not trust revokes nothing.
            if (!run.succeeded() || !run.output.contains("verify OK"))
                return QStringList{QStringLiteral("openssl: ") + QString::fromUtf8(run.output)};
            for (const QByteArray &line : run.output.split('\n')) {
                if (line.trimmed().startsWith("Serial Number:"))
                    serials << QString::fromLatin1(line.mid(line.indexOf(':') + 1).trimmed());
            }
            return serials;
        };
        QCOMPARE(revokedSerials(), QStringList());

        FleetCa::Issued kept;
        FleetCa::Issued removed;
        QVERIFY2(ca.issueClient(QStringLiteral("dev-a"), 30, &kept, &error), qPrintable(error));
        QVERIFY2(ca.issueClient(QStringLiteral("dev-b"), 30, &removed, &error), qPrintable(error));
        QCOMPARE(removed.serial.toLatin1(),
                 QSslCertificate(removed.certificatePem).serialNumber().replace(':', "").toUpper());
        // Revoked twice (a remove run again), by another run of the tool: listed once.
        for (int i = 0; i < 2; ++i) {
            FleetCa again(m_folder);
            QVERIFY2(again.revoke({removed.serial}, &error), qPrintable(error));
        }
        QCOMPARE(revokedSerials(), QStringList{removed.serial});

        QVERIFY(writeFile(m_folder + QStringLiteral("/kept.crt"), kept.certificatePem));
        QVERIFY(writeFile(m_folder + QStringLiteral("/removed.crt"), removed.certificatePem));
        const auto verify = [this](const QString &certificate) {
            return OpenSslCommand::run(m_folder,
                                       {QStringLiteral("verify"), QStringLiteral("-crl_check"),
                                        QStringLiteral("-CAfile"), QStringLiteral("ca.crt"),
                                        QStringLiteral("-CRLfile"), QStringLiteral("crl.pem"), certificate});
        };
        const OpenSslCommand refused = verify(QStringLiteral("removed.crt"));
        QVERIFY2(!refused.succeeded() && refused.output.contains("certificate revoked"), refused.output);
        const OpenSslCommand accepted = verify(QStringLiteral("kept.crt"));
        QVERIFY2(accepted.succeeded(), accepted.output);

        // A CA folder from before the list was kept gets an empty one when first asked.
        QVERIFY(QFile::remove(ca.revocationListPath()));
        FleetCa older(m_folder);
        QVERIFY2(older.ensureRevocationList(&error), qPrintable(error));
        QCOMPARE(revokedSerials(), QStringList());
        QVERIFY(!older.revoke({QStringLiteral("not hex")}, &error));
        QCOMPARE(revokedSerials(), QStringList());
    }

    void loadRefusesAKeyThatIsNotTheCertificates()
    {
        QString error;
        FleetCa ca(m_folder);
        QVERIFY2(ca.init(QStringLiteral("Lumora fleet CA"), 30, &error), qPrintable(error));
        FleetCa other(m_dir->path() + QStringLiteral("/other"));
        QVERIFY2(other.init(QStringLiteral("Lumora fleet CA"), 30, &error), qPrintable(error));
        QVERIFY(QFile::remove(m_folder + QStringLiteral("/ca.key")));
        QVERIFY(
            QFile::copy(other.folder() + QStringLiteral("/ca.key"), m_folder + QStringLiteral("/ca.key")));

        FleetCa mixed(m_folder);
        QVERIFY(!mixed.load(&error));
        QVERIFY2(error.contains(QStringLiteral("is not the key of")), qPrintable(error));
        FleetCa::Issued issued;
        QVERIFY(!mixed.issueClient(QStringLiteral("dev-a"), 30, &issued, &error));
        QVERIFY(!FleetCa(m_dir->path() + QStringLiteral("/none")).load(&error));
        QVERIFY2(error.contains(QStringLiteral("cannot read")), qPrintable(error));
    }

    void tlsBetweenFleetCertificatesVerifiesBothSides()
    {
        FleetCa ca(m_folder);
        QString error;
        QVERIFY2(ca.init(QStringLiteral("Lumora fleet CA"), 30, &error), qPrintable(error));
        FleetCa::Issued serverIssued;
        QVERIFY2(ca.issueServer(QStringLiteral("broker"), {QStringLiteral("127.0.0.1")}, 30, &serverIssued,
                                &error),
                 qPrintable(error));
        FleetCa::Issued clientIssued;
        QVERIFY2(ca.issueClient(QStringLiteral("dev-lobby-01"), 30, &clientIssued, &error),
                 qPrintable(error));

        TlsServer server(tlsConfiguration(ca.caCertificatePem(), serverIssued));
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        QSslSocket client;
        client.setSslConfiguration(tlsConfiguration(ca.caCertificatePem(), clientIssued));
        QSignalSpy clientErrors(&client, QOverload<const QList<QSslError> &>::of(&QSslSocket::sslErrors));
        client.connectToHostEncrypted(QStringLiteral("127.0.0.1"), server.serverPort());

        QTRY_VERIFY_WITH_TIMEOUT(client.isEncrypted() && server.socket && server.socket->isEncrypted(),
                                 30000);
        QCOMPARE(clientErrors.count(), 0);
        QVERIFY(server.handshakeErrors.isEmpty());
        QCOMPARE(client.peerCertificate().subjectInfo(QSslCertificate::CommonName),
                 QStringList{QStringLiteral("broker")});
        QCOMPARE(server.socket->peerCertificate().subjectInfo(QSslCertificate::CommonName),
                 QStringList{QStringLiteral("dev-lobby-01")});
        QVERIFY(client.write("ping") == 4);
        QByteArray received;
        QTRY_VERIFY_WITH_TIMEOUT((received += server.socket->readAll()).size() >= 4, 30000);
        QCOMPARE(received, QByteArray("ping"));
    }

    void tlsServerRefusesAClientOfAnotherCa()
    {
        FleetCa ca(m_folder);
        QString error;
        QVERIFY2(ca.init(QStringLiteral("Lumora fleet CA"), 30, &error), qPrintable(error));
        FleetCa other(m_dir->path() + QStringLiteral("/other"));
        QVERIFY2(other.init(QStringLiteral("Lumora fleet CA"), 30, &error), qPrintable(error));
        FleetCa::Issued serverIssued;
        QVERIFY2(ca.issueServer(QStringLiteral("broker"), {QStringLiteral("127.0.0.1")}, 30, &serverIssued,
                                &error),
                 qPrintable(error));
        FleetCa::Issued foreignIssued;
        QVERIFY2(other.issueClient(QStringLiteral("dev-lobby-01"), 30, &foreignIssued, &error),
                 qPrintable(error));

        TlsServer server(tlsConfiguration(ca.caCertificatePem(), serverIssued));
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        QSslSocket client;
        // The client trusts the server; only the server's check of the client can fail.
        QSslConfiguration clientConfiguration = tlsConfiguration(ca.caCertificatePem(), foreignIssued);
        client.setSslConfiguration(clientConfiguration);
        client.connectToHostEncrypted(QStringLiteral("127.0.0.1"), server.serverPort());

        QTRY_VERIFY_WITH_TIMEOUT(!server.handshakeErrors.isEmpty(), 30000);
        QVERIFY(server.socket);
        QTRY_COMPARE_WITH_TIMEOUT(server.socket->state(), QAbstractSocket::UnconnectedState, 30000);
        QVERIFY(!server.socket->isEncrypted());
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
};

QTEST_GUILESS_MAIN(TestFleetCa)
#include "test_fleetca.moc"
