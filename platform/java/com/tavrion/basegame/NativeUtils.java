package com.tavrion.basegame;

import java.io.File;
import java.io.FileDescriptor;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.nio.channels.FileChannel;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;
import java.util.Properties;

/**
 * The game's platform side on a desktop machine. Sign-in is answered by the
 * machine itself (in progress on the first poll, signed in on the next);
 * remote values live in "java_store.properties" in the folder named by the
 * system property "quarvo.data", replaced atomically on every change; the
 * leaderboard keeps the best score of each id there too; analytics, push and
 * sharing are written to the log.
 */
public final class NativeUtils {
    private static final String STORE_NAME = "java_store.properties";
    private static final int STARTING_COINS = 50;
    // No coin shop here: each new star of the stored total pays this many coins.
    private static final int COINS_PER_STAR = 25;
    private static final String CREDITED = "creditedScores";
    private static final String INT = "int:";
    private static final String TEXT = "text:";
    private static final String BEST = "best:";

    private enum SignIn { NONE, STARTED, WAITING, SIGNED_IN }

    // The game's log is UTF-8 on standard error, whatever the locale.
    private static final PrintStream LOG =
        new PrintStream(new FileOutputStream(FileDescriptor.err), true, StandardCharsets.UTF_8);

    private static SignIn signIn = SignIn.NONE;
    private static boolean pushRegistered;
    private static Properties values;

    private NativeUtils() {
    }

    public static void userLogin() {
        if (signIn == SignIn.SIGNED_IN) return;
        signIn = SignIn.STARTED;
        log("sign-in: connecting");
    }

    public static int isLogin() {
        switch (signIn) {
        case STARTED:
            signIn = SignIn.WAITING;
            return 0;
        case WAITING:
            signIn = SignIn.SIGNED_IN;
            log("sign-in: signed in on this machine");
            return 1;
        case SIGNED_IN:
            return 1;
        default:
            return 0;
        }
    }

    public static int getDataInt(String key) {
        if (key.equals("coins")) creditNewStars();
        long value = number(INT + key, 0);
        return (int) Math.max(Integer.MIN_VALUE, Math.min(Integer.MAX_VALUE, value));
    }

    public static String getDataString(String key) {
        return store().getProperty(TEXT + key, "");
    }

    public static void updateData(String key, int value) {
        change(INT + key, Integer.toString(value));
    }

    public static void updateData(String key, String value) {
        change(TEXT + key, value == null ? "" : value);
    }

    public static void submitScore(String leaderboardId, long score) {
        String key = BEST + leaderboardId;
        boolean known = store().getProperty(key) != null;
        long best = number(key, 0);
        if (!known || score > best) {
            change(key, Long.toString(score));
            log("leaderboard " + leaderboardId + ": new best " + score);
        } else {
            log("leaderboard " + leaderboardId + ": score " + score + " (best " + best + ")");
        }
    }

    public static void showLeaderboard(String leaderboardId) {
        String best = store().getProperty(BEST + leaderboardId);
        log("leaderboard " + leaderboardId + ": " + (best == null ? "no score yet" : "best on this machine " + best));
    }

    public static void sendAnalytics(String eventName) {
        log("analytics: " + eventName);
    }

    public static void initialGCM() {
        if (pushRegistered) return;
        pushRegistered = true;
        log("push: registered for notifications on this machine");
    }

    public static void shareOnFacebook(String text, int value) {
        log("share on Facebook: \"" + text + "\" (" + value + ")");
    }

    public static void shareOnTwitter(String text, int value) {
        log("share on Twitter: \"" + text + "\" (" + value + ")");
    }

    // Pays the stars the stored total gained since the last payment.
    private static void creditNewStars() {
        long stars = number(INT + "scores", 0);
        long credited = number(INT + CREDITED, 0);
        if (stars <= credited) return;
        change(INT + "coins", Long.toString(number(INT + "coins", 0) + (stars - credited) * COINS_PER_STAR));
        change(INT + CREDITED, Long.toString(stars));
    }

    private static long number(String key, long otherwise) {
        String text = store().getProperty(key);
        if (text == null) return otherwise;
        try {
            return Long.parseLong(text);
        } catch (NumberFormatException e) {
            return otherwise;
        }
    }

    private static void change(String key, String value) {
        store().setProperty(key, value);
        save();
    }

    private static File storeFile() {
        return new File(System.getProperty("quarvo.data", "."), STORE_NAME);
    }

    // Loaded on first use. A file that cannot be read is kept aside as
    // "<file>.bad" (then ".bad.1", ...) and the store starts empty.
    private static Properties store() {
        if (values != null) return values;
        values = new Properties();
        File file = storeFile();
        if (file.exists()) {
            try (InputStream in = new FileInputStream(file)) {
                values.load(in);
            } catch (IOException | IllegalArgumentException e) {
                values.clear();
                keepAside(file, e);
            }
        }
        if (values.getProperty(INT + "coins") == null) values.setProperty(INT + "coins", Integer.toString(STARTING_COINS));
        return values;
    }

    private static void keepAside(File file, Exception problem) {
        for (int i = 0; i < 100; ++i) {
            File aside = new File(file.getPath() + ".bad" + (i == 0 ? "" : "." + i));
            if (aside.exists()) continue;
            boolean moved = file.renameTo(aside);
            log("error: java store: " + file + " cannot be read (" + problem.getMessage() + ")"
                + (moved ? "; kept as " + aside : "") + ", starting empty");
            return;
        }
    }

    // A temporary file beside the store, flushed to disk, then renamed over it.
    private static void save() {
        File file = storeFile();
        Path folder = file.getAbsoluteFile().getParentFile().toPath();
        Path temp = null;
        try {
            temp = Files.createTempFile(folder, STORE_NAME, ".tmp");
            try (FileOutputStream out = new FileOutputStream(temp.toFile())) {
                values.store(out, null);
                out.getFD().sync();
            }
            Files.move(temp, file.toPath(), StandardCopyOption.ATOMIC_MOVE, StandardCopyOption.REPLACE_EXISTING);
            temp = null;
        } catch (IOException e) {
            log("error: cannot write " + file + ": " + e.getMessage());
        } finally {
            if (temp != null) temp.toFile().delete();
        }
        // The rename itself is on disk once the folder is.
        try (FileChannel dir = FileChannel.open(folder, StandardOpenOption.READ)) {
            dir.force(true);
        } catch (IOException ignored) {
        }
    }

    private static void log(String line) {
        LOG.println(line);
    }
}
